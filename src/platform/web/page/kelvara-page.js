// The page around the game: what only a page can do, asked for by the game's kit
// (platform/web/web_kit.cpp and its neighbours), each call named as the kit names it. The rules, the
// menus' contents and every decision stay in the game; the page builds the menu bar and the boxes
// it is given, collects input for the next tick, puts the changed parts of a frame on the canvas,
// plays the mix it is handed, decodes pictures and draws text with the browser's own code, and keeps
// the player's records in the browser's database.
"use strict";

(() => {
  // What the kit reads back from takeEvents, three numbers an event (web_kit.cpp's page_event).
  const EVENT = { pointer: 1, buttonDown: 2, buttonUp: 3, wheel: 4, keyDown: 5, keyUp: 6, releaseAll: 7,
                  menuCommand: 8, dialogButton: 9, canvasSize: 10, fileChosen: 11, pageButton: 12 };
  // Who has the input besides the game (the kit's page_has_*).
  const OWNER = { game: 0, menuOrBox: 1, spotDialog: 2 };
  // The keys a pad presses while it steers (the game's NavKey, in order).
  const NAV = ["up", "down", "left", "right", "confirm", "cancel"];
  const WHEEL_STEP = 120;  // parts of a notch, as the kit counts them
  const RECORDS = "/records/";
  // The program the page runs: the game, unless the page's tag of this script names another (a
  // test's writer of records, which runs on the same restored records and keeps them the same way).
  const PROGRAM = document.currentScript?.dataset.program || "kelvara.js";

  // --- the player's records: files in IndexedDB, each kept whole in one transaction ---
  class RecordsStore {
    static open() {
      return new Promise((resolve, reject) => {
        const request = indexedDB.open("kelvara", 1);
        request.onupgradeneeded = () => request.result.createObjectStore("files");
        request.onsuccess = () => resolve(new RecordsStore(request.result));
        request.onerror = () => reject(request.error);
      });
    }
    constructor(db) { this.db = db; }
    loadAll() {
      return new Promise((resolve, reject) => {
        const files = new Map();
        const cursor = this.db.transaction("files").objectStore("files").openCursor();
        cursor.onsuccess = () => {
          const at = cursor.result;
          if (!at) return resolve(files);
          files.set(at.key, new Uint8Array(at.value));
          at.continue();
        };
        cursor.onerror = () => reject(cursor.error);
      });
    }
    // Resolves true once the database has the file on its disk; false when it could not take it.
    put(path, bytes) {
      return new Promise((resolve) => {
        let transaction;
        try {
          transaction = this.db.transaction("files", "readwrite", { durability: "strict" });
          transaction.objectStore("files").put(bytes.slice().buffer, path);
        } catch (error) {
          console.error("records:", error);
          return resolve(false);
        }
        transaction.oncomplete = () => resolve(true);
        transaction.onerror = transaction.onabort = () => {
          console.error("records:", transaction.error);
          resolve(false);
        };
      });
    }
  }

  class KelvaraPage {
    constructor() {
      this.events = [];
      this.keyCodes = new Map();
      this.texts = {};
      this.canvas = document.getElementById("screen");
      this.context = this.canvas.getContext("2d", { alpha: false });
      this.menubar = document.getElementById("menubar");
      this.entries = [];        // { title, element, command, items: [{ element, command }] }
      this.items = new Map();   // command → item element
      this.openEntry = -1;
      this.currentItem = -1;
      this.box = null;          // the message box open: { element, buttons, focus, answer }
      this.dialog = null;       // the spot dialog: { element, list, rows, selected }
      this.decodes = new Map();
      this.padIds = new Map();  // gamepad index → the id the game sees
      this.nextPadId = 1;
      this.audio = null;
      this.queuedFrames = 0;
      this.keepsRecords = false;
      this.store = null;
      this.frames = 0;          // frames shown, for the tests and figures
      this.frameTimes = [];
      this.textCanvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(1, 1)
                                                              : document.createElement("canvas");
      this.textContext = this.textCanvas.getContext("2d", { willReadFrequently: true });
      this.listen();
    }

    // --- the window ---
    setWindow(title, language, resizable) {
      document.title = title;
      document.documentElement.lang = language;
      this.resizable = resizable;
    }
    mapKey(name, code) { this.keyCodes.set(name, code); }
    seed() { return Number(new URLSearchParams(location.search).get("seed")) || 0; }
    setText(which, text) { this.texts[which] = text; }

    // --- input: collected for the next tick ---
    push(kind, a, b) { this.events.push(kind, a | 0, b | 0); }
    takeEvents(capacity) {
      const n = Math.min(this.events.length - this.events.length % 3, capacity - capacity % 3);
      const taken = Int32Array.from(this.events.slice(0, n));
      this.events.splice(0, n);
      return taken;
    }
    listen() {
      const canvas = this.canvas;
      const observer = new ResizeObserver((entries) => {
        for (const entry of entries) {
          let width, height;
          if (entry.devicePixelContentBoxSize) {
            width = entry.devicePixelContentBoxSize[0].inlineSize;
            height = entry.devicePixelContentBoxSize[0].blockSize;
          } else {
            width = Math.round(entry.contentRect.width * devicePixelRatio);
            height = Math.round(entry.contentRect.height * devicePixelRatio);
          }
          this.resizeCanvas(width, height);
        }
      });
      try {
        observer.observe(canvas, { box: "device-pixel-content-box" });
      } catch (error) {
        observer.observe(canvas);
      }
      window.addEventListener("pointermove", (event) => this.pointerAt(event));
      canvas.addEventListener("pointerdown", (event) => {
        this.startAudio();
        this.closeMenu();
        canvas.focus();
        this.pointerAt(event);
        const bit = [1, 4, 2][event.button];
        if (bit && this.inputOwner() !== OWNER.menuOrBox) {
          this.push(EVENT.buttonDown, bit, 0);
          // The release reaches the canvas wherever the pointer goes meanwhile.
          try {
            canvas.setPointerCapture(event.pointerId);
          } catch (error) {
            // a pointer the browser no longer knows: its release comes as it may
          }
        }
        event.preventDefault();  // no middle-click scrolling, no text selection
      });
      canvas.addEventListener("pointerup", (event) => {
        const bit = [1, 4, 2][event.button];
        if (bit) this.push(EVENT.buttonUp, bit, 0);
      });
      canvas.addEventListener("contextmenu", (event) => event.preventDefault());
      canvas.addEventListener("auxclick", (event) => event.preventDefault());
      canvas.addEventListener("wheel", (event) => {
        event.preventDefault();  // the page never scrolls
        if (this.inputOwner() === OWNER.menuOrBox) return;
        this.push(EVENT.wheel, this.wheelParts(event), 0);
      }, { passive: false });
      window.addEventListener("keydown", (event) => this.keyDown(event));
      window.addEventListener("keyup", (event) => {
        if (event.code === "ControlLeft") this.leftCtrlHeld = false;
        if (this.ended) return;
        const code = this.keyCodes.get(event.code);
        if (code !== undefined) {
          this.push(EVENT.keyUp, code, 0);
          event.preventDefault();
        }
      });
      const letGo = () => {
        this.leftCtrlHeld = false;
        this.push(EVENT.releaseAll, 0, 0);
      };
      window.addEventListener("blur", letGo);
      document.addEventListener("visibilitychange", () => {
        letGo();
        if (this.audio) document.hidden ? this.audio.context.suspend() : this.audio.context.resume();
      });
      document.addEventListener("mousedown", (event) => {
        if (!this.menubar.contains(event.target)) this.closeMenu();
      });
    }
    resizeCanvas(width, height) {
      if (width === this.canvas.width && height === this.canvas.height) return;
      this.canvas.width = width;
      this.canvas.height = height;
      this.push(EVENT.canvasSize, width, height);
    }
    pointerAt(event) {
      const r = this.canvas.getBoundingClientRect();
      if (r.width <= 0 || r.height <= 0) return;
      const x = (event.clientX - r.left) * (this.canvas.width / r.width);
      const y = (event.clientY - r.top) * (this.canvas.height / r.height);
      // Only the last position before a tick matters.
      const n = this.events.length;
      if (n >= 3 && this.events[n - 3] === EVENT.pointer) this.events.splice(n - 3, 3);
      this.push(EVENT.pointer, Math.round(x * 8), Math.round(y * 8));
    }
    wheelParts(event) {
      // A mouse wheel's notch is a whole step whatever the browser scrolls for it; a touchpad's smooth
      // scrolling comes in pixels and adds up to notches in the kit. Forward (away from the player) is
      // positive.
      if (event.deltaMode === WheelEvent.DOM_DELTA_LINE) return Math.round(-event.deltaY / 3 * WHEEL_STEP);
      if (event.deltaMode === WheelEvent.DOM_DELTA_PAGE) return Math.round(-event.deltaY * WHEEL_STEP);
      if (event.wheelDeltaY) return event.wheelDeltaY;
      return Math.round(-event.deltaY / 100 * WHEEL_STEP);
    }
    keyDown(event) {
      if (this.ended) return;  // the notice's button takes Space and Return as buttons do
      this.startAudio();
      if (this.box) return this.boxKey(event);
      if (this.openEntry >= 0) return this.menuKey(event);
      if (event.code === "F10" && !event.shiftKey) {
        event.preventDefault();
        return this.openMenuBar();
      }
      if (this.dialog && !this.dialog.element.hidden && this.dialog.element.contains(document.activeElement))
        return this.dialogKey(event);
      const code = this.keyCodes.get(event.code);
      // With the left Ctrl held the play keys are still the game's (the lift winds with X and C and
      // raises the rod with Q); with the right one, or Alt or the system's key, they are the
      // browser's shortcuts.
      const othersHeld = event.ctrlKey && !this.leftCtrlHeld && event.code !== "ControlLeft";
      if (code === undefined || othersHeld || event.altKey || event.metaKey) return;
      if (event.code === "ControlLeft") this.leftCtrlHeld = true;
      event.preventDefault();  // Space and the arrows do not scroll the page, nor Ctrl+A select it
      if (!event.repeat) this.push(EVENT.keyDown, code, 0);
    }
    inputOwner() {
      if (this.box || this.openEntry >= 0) return OWNER.menuOrBox;
      if (this.dialog && !this.dialog.element.hidden) return OWNER.spotDialog;
      return OWNER.game;
    }
    hasFocus() { return !document.hidden && document.hasFocus(); }

    // --- the frame ---
    putPixels(x, y, width, height, rgba) {
      if (this.firstPicture === undefined) this.firstPicture = performance.now();
      this.context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), x, y);
    }
    nextFrame(waitMs) {
      const due = performance.now() + waitMs;
      return new Promise((resolve) => {
        const frame = () => {
          // Ticks are the clock's: a display faster than 60 a second shows some frames twice. A tick
          // due within a little of this frame is shown with it rather than a whole frame late.
          if (performance.now() >= due - 2) {
            this.frames++;
            // The moments of the last frames shown, for the figures.
            this.frameTimes.push(performance.now());
            if (this.frameTimes.length > 1200) this.frameTimes.splice(0, 600);
            resolve();
          } else {
            requestAnimationFrame(frame);
          }
        };
        requestAnimationFrame(frame);
      });
    }
    // The canvas as it shows now, as a PNG (for the tests).
    frameImage() { return this.canvas.toDataURL("image/png"); }
    fullScreen() {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.getElementById("stage").requestFullscreen?.().catch(() => {});
    }

    // --- the menu bar, built from the game's table ---
    addMenuEntry(title, command) {
      const element = document.createElement("div");
      element.className = "title";
      element.setAttribute("role", "menuitem");
      element.textContent = title;
      const entry = { title, element, command, items: [], dropdown: null };
      const index = this.entries.length;
      this.entries.push(entry);
      element.addEventListener("mousedown", (event) => {
        event.preventDefault();
        this.startAudio();
        if (entry.command) return this.choose(entry.command, false);
        this.openEntry === index ? this.closeMenu() : this.openMenu(index, -1);
      });
      element.addEventListener("mouseenter", () => {
        if (this.openEntry >= 0 && this.openEntry !== index) this.openMenu(index, -1);
      });
      if (this.fullScreenButton) this.menubar.insertBefore(element, this.spacer);
      else this.menubar.appendChild(element);
      this.addFullScreenButton();
    }
    addMenuItem(text, command, checked) {
      const entry = this.entries[this.entries.length - 1];
      if (!entry.dropdown) {
        entry.dropdown = document.createElement("div");
        entry.dropdown.className = "dropdown";
        entry.dropdown.setAttribute("role", "menu");
        entry.dropdown.hidden = true;
        entry.element.appendChild(entry.dropdown);
      }
      const element = document.createElement("div");
      element.className = "item";
      element.setAttribute("role", "menuitemcheckbox");
      element.setAttribute("aria-checked", checked ? "true" : "false");
      element.dataset.command = command;
      element.textContent = text;
      const at = entry.items.length;
      element.addEventListener("mousedown", (event) => event.stopPropagation());
      element.addEventListener("mouseup", (event) => {
        event.stopPropagation();
        this.choose(command, false);
      });
      element.addEventListener("mouseenter", () => this.highlight(at));
      entry.items.push({ element, command });
      entry.dropdown.appendChild(element);
      this.items.set(command, element);
    }
    addFullScreenButton() {
      if (this.fullScreenButton || !document.fullscreenEnabled) return;
      this.spacer = document.createElement("div");
      this.spacer.className = "spacer";
      this.fullScreenButton = document.createElement("button");
      this.fullScreenButton.className = "fullscreen";
      this.fullScreenButton.textContent = this.texts.full_screen || "⤢";
      this.fullScreenButton.addEventListener("click", () => this.fullScreen());
      this.menubar.append(this.spacer, this.fullScreenButton);
    }
    showMark(command, on) {
      const item = this.items.get(command);
      if (item) item.setAttribute("aria-checked", on ? "true" : "false");
    }
    choose(command, byPad) {
      this.closeMenu();
      this.push(EVENT.menuCommand, command, byPad ? 1 : 0);
    }
    openMenuBar() { if (this.entries.length) this.openMenu(0, -1); }
    openMenu(index, item) {
      this.closeMenu();
      this.openEntry = index;
      const entry = this.entries[index];
      entry.element.classList.add("open");
      if (entry.dropdown) entry.dropdown.hidden = false;
      this.highlight(item);
      this.push(EVENT.releaseAll, 0, 0);
    }
    closeMenu() {
      if (this.openEntry < 0) return;
      const entry = this.entries[this.openEntry];
      entry.element.classList.remove("open");
      if (entry.dropdown) entry.dropdown.hidden = true;
      this.highlight(-1);
      this.openEntry = -1;
    }
    highlight(item) {
      const entry = this.entries[this.openEntry];
      if (!entry) return;
      entry.items.forEach((it, i) => it.element.classList.toggle("current", i === item));
      this.currentItem = item;
    }
    // A key in the open menu: the arrows move, Enter chooses, Escape closes.
    menuStep(key, byPad) {
      const entry = this.entries[this.openEntry];
      const n = this.entries.length;
      switch (key) {
        case "left": return this.openMenu((this.openEntry + n - 1) % n, -1);
        case "right": return this.openMenu((this.openEntry + 1) % n, -1);
        case "down":
        case "up": {
          if (!entry.items.length) return;
          const step = key === "down" ? 1 : -1;
          const next = this.currentItem < 0 ? (step > 0 ? 0 : entry.items.length - 1)
                                            : (this.currentItem + step + entry.items.length) % entry.items.length;
          return this.highlight(next);
        }
        case "confirm":
          if (entry.command) return this.choose(entry.command, byPad);
          if (this.currentItem >= 0) return this.choose(entry.items[this.currentItem].command, byPad);
          return this.highlight(0);
        case "cancel": return this.closeMenu();
      }
    }
    menuKey(event) {
      const key = { ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down", Enter: "confirm",
                    NumpadEnter: "confirm", Space: "confirm", Escape: "cancel", F10: "cancel" }[event.code];
      event.preventDefault();
      if (key) this.menuStep(key, false);
    }
    pressNavKey(index) {
      const key = NAV[index];
      if (this.box) return this.boxStep(key);
      if (this.openEntry >= 0) return this.menuStep(key, true);
    }

    // --- message boxes: the game waits for the answer ---
    showMessage(text, caption, yesNo) {
      const shade = document.createElement("div");
      shade.className = "box-shade";
      const box = document.createElement("div");
      box.className = "box";
      box.setAttribute("role", "alertdialog");
      const head = document.createElement("div");
      head.className = "caption";
      const title = document.createElement("span");
      title.textContent = caption || document.title;
      head.appendChild(title);
      const body = document.createElement("div");
      body.className = "text";
      body.textContent = text;
      const row = document.createElement("div");
      row.className = "buttons";
      const answers = yesNo ? [[this.texts.yes, 1], [this.texts.no, 2]] : [[this.texts.ok, 0]];
      const buttons = answers.map(([label, answer]) => {
        const button = document.createElement("button");
        button.textContent = label;
        button.addEventListener("click", () => this.answer(answer));
        row.appendChild(button);
        return button;
      });
      box.append(head, body, row);
      shade.appendChild(box);
      document.body.appendChild(shade);
      this.closeMenu();
      this.box = { element: shade, buttons, focus: 0, answer: -1, cancel: yesNo ? 2 : 0 };
      buttons[0].focus();
      this.push(EVENT.releaseAll, 0, 0);
    }
    answer(value) {
      if (!this.box) return;
      this.box.element.remove();
      this.lastAnswer = value;
      this.box = null;
      this.canvas.focus();
    }
    messageAnswer() {
      if (this.box) return -1;
      const answer = this.lastAnswer;
      this.lastAnswer = undefined;
      return answer === undefined ? -1 : answer;
    }
    boxStep(key) {
      const box = this.box;
      const n = box.buttons.length;
      if (key === "left" || key === "up") box.focus = (box.focus + n - 1) % n;
      else if (key === "right" || key === "down") box.focus = (box.focus + 1) % n;
      else if (key === "confirm") return box.buttons[box.focus].click();
      else if (key === "cancel") return this.answer(box.cancel);
      box.buttons[box.focus].focus();
    }
    boxKey(event) {
      const key = { ArrowLeft: "left", ArrowRight: "right", ArrowUp: "up", ArrowDown: "down", Tab: "right",
                    Enter: "confirm", Space: "confirm", NumpadEnter: "confirm", Escape: "cancel" }[event.code];
      event.preventDefault();
      if (!key) return;
      const focused = this.box.buttons.indexOf(document.activeElement);
      if (focused >= 0) this.box.focus = focused;
      this.boxStep(key);
    }

    // --- the fishing-spot dialog: shown and hidden by the game, its list filled by it ---
    createSpotDialog(caption, apply, cancel, help, note) {
      const element = document.createElement("div");
      element.className = "dialog";
      element.setAttribute("role", "dialog");
      element.hidden = true;
      const head = document.createElement("div");
      head.className = "caption";
      const title = document.createElement("span");
      title.textContent = caption;
      const close = document.createElement("button");
      close.className = "close";
      close.textContent = "×";
      close.addEventListener("click", () => this.push(EVENT.dialogButton, 2, 0));
      head.append(title, close);
      const helpText = document.createElement("div");
      helpText.className = "help";
      helpText.textContent = help;
      const list = document.createElement("ul");
      list.setAttribute("role", "listbox");
      list.tabIndex = 0;
      const noteText = document.createElement("div");
      noteText.className = "note";
      noteText.textContent = note;
      const row = document.createElement("div");
      row.className = "buttons";
      for (const [label, control] of [[apply, 1], [cancel, 2]]) {
        const button = document.createElement("button");
        button.textContent = label;
        button.addEventListener("click", () => this.push(EVENT.dialogButton, control, 0));
        row.appendChild(button);
      }
      element.append(head, helpText, list, noteText, row);
      document.body.appendChild(element);
      this.dialog = { element, list, rows: [], selected: -1 };
    }
    destroySpotDialog() {
      if (!this.dialog) return;
      this.dialog.element.remove();
      this.dialog = null;
    }
    showSpotDialog(show) {
      if (!this.dialog) return;
      this.dialog.element.hidden = !show;
      if (show) this.dialog.list.focus();
      else this.canvas.focus();
    }
    clearSpotRows() {
      if (!this.dialog) return;
      this.dialog.list.replaceChildren();
      this.dialog.rows = [];
      this.dialog.selected = -1;
    }
    addSpotRow(name) {
      const dialog = this.dialog;
      if (!dialog) return;
      const row = document.createElement("li");
      row.setAttribute("role", "option");
      row.textContent = name;
      const index = dialog.rows.length;
      row.addEventListener("mousedown", () => this.chooseSpotRow(index));
      row.addEventListener("dblclick", () => this.push(EVENT.dialogButton, 1, 0));
      dialog.rows.push(row);
      dialog.list.appendChild(row);
    }
    spotSelection() { return this.dialog ? this.dialog.selected : -1; }
    chooseSpotRow(index) {
      const dialog = this.dialog;
      if (!dialog || index < 0 || index >= dialog.rows.length) return;
      dialog.rows.forEach((row, i) => row.classList.toggle("selected", i === index));
      dialog.selected = index;
      dialog.rows[index].scrollIntoView({ block: "nearest" });
    }
    dialogKey(event) {
      const dialog = this.dialog;
      if (event.code === "Escape") this.push(EVENT.dialogButton, 2, 0);
      else if (event.code === "Enter" || event.code === "NumpadEnter") {
        if (document.activeElement.tagName === "BUTTON") return;
        this.push(EVENT.dialogButton, 1, 0);
      } else if (event.code === "ArrowDown" || event.code === "ArrowUp") {
        const step = event.code === "ArrowDown" ? 1 : -1;
        const next = dialog.selected < 0 ? 0 : Math.max(0, Math.min(dialog.rows.length - 1, dialog.selected + step));
        this.chooseSpotRow(next);
      } else {
        return;
      }
      event.preventDefault();
    }

    addSpotDialogButton(text) {
      if (!this.dialog) return;
      const button = document.createElement("button");
      button.className = "add";
      button.textContent = text;
      button.addEventListener("click", () => this.push(EVENT.pageButton, 0, 0));
      this.dialog.element.querySelector(".buttons").prepend(button);
    }

    // --- files the player hands over or takes away ---
    chooseFile(accept) {
      let input = document.getElementById("page-file");
      if (!input) {
        input = document.createElement("input");
        input.type = "file";
        input.id = "page-file";
        input.hidden = true;
        input.addEventListener("change", async () => {
          const file = input.files[0];
          input.value = "";
          if (!file) return;
          try {
            this.chosenFile = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
            this.push(EVENT.fileChosen, 0, 0);
          } catch (error) {
            console.error("file:", error);
          }
        });
        document.body.appendChild(input);
      }
      input.accept = accept;
      input.click();
    }
    takeFile() {
      const file = this.chosenFile;
      this.chosenFile = null;
      return file;
    }
    download(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      const link = Object.assign(document.createElement("a"), { href: url, download: name });
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    // --- sound: the game's mix through an AudioWorklet, started by the first click or key ---
    startAudio() {
      if (this.audio || !this.sampleRate || typeof AudioWorkletNode !== "function") return;
      const context = new AudioContext({ sampleRate: this.sampleRate, latencyHint: "interactive" });
      this.audio = { context, node: null };
      context.audioWorklet.addModule("sound-worklet.js").then(() => {
        const node = new AudioWorkletNode(context, "kelvara-sound", { numberOfInputs: 0, outputChannelCount: [2] });
        node.port.onmessage = (event) => { this.queuedFrames = Math.max(0, this.queuedFrames - event.data); };
        const analyser = context.createAnalyser();
        analyser.fftSize = 2048;
        node.connect(analyser).connect(context.destination);
        this.audio.node = node;
        this.audio.analyser = analyser;
        this.queuedFrames = 0;
      }).catch((error) => console.error("sound:", error));
    }
    soundWanted(sampleRate) {
      this.sampleRate = sampleRate;
      const audio = this.audio;
      if (!audio || !audio.node || audio.context.state !== "running") return 0;
      // About 80 ms queued: enough to ride over a late frame, little enough to keep sounds on cue.
      const target = Math.round(sampleRate * 0.08);
      return Math.max(0, Math.min(target - this.queuedFrames, sampleRate / 5));
    }
    playSound(samples) {
      if (!this.audio || !this.audio.node) return;
      const copy = samples.slice();
      this.queuedFrames += copy.length;
      this.audio.node.port.postMessage(copy, [copy.buffer]);
    }
    // Drops what is queued for the output: the game silenced every sound at once.
    silence() {
      if (!this.audio || !this.audio.node) return;
      this.audio.node.port.postMessage("silence");
      this.queuedFrames = 0;
    }
    // The output's loudness now, as root mean square (for the tests).
    soundLevel() {
      const analyser = this.audio && this.audio.analyser;
      if (!analyser) return 0;
      const data = new Float32Array(analyser.fftSize);
      analyser.getFloatTimeDomainData(data);
      let sum = 0;
      for (const v of data) sum += v * v;
      return Math.sqrt(sum / data.length);
    }

    // --- pictures: the browser's decoders ---
    startDecoding(file, bytes) { this.decodes.set(file, this.decode(bytes)); }
    decodedPicture(file, bytes) {
      const started = this.decodes.get(file);
      this.decodes.delete(file);
      return started || this.decode(bytes());
    }
    async decode(bytes) {
      try {
        const blob = new Blob([bytes]);
        const options = { premultiplyAlpha: "none", colorSpaceConversion: "none", imageOrientation: "none" };
        let bitmap;
        try {
          bitmap = await createImageBitmap(blob, options);
        } catch (error) {
          if (!(error instanceof TypeError)) throw error;
          delete options.imageOrientation;  // a browser that knows only the other orientations
          bitmap = await createImageBitmap(blob, options);
        }
        const { width, height } = bitmap;
        const canvas = typeof OffscreenCanvas === "function" ? new OffscreenCanvas(width, height)
                                                             : Object.assign(document.createElement("canvas"),
                                                                             { width, height });
        const context = canvas.getContext("2d", { willReadFrequently: true });
        context.drawImage(bitmap, 0, 0);
        bitmap.close();
        return { width, height, data: context.getImageData(0, 0, width, height).data };
      } catch (error) {
        return null;
      }
    }

    // --- text: the canvas in the game's faces ---
    rasteriseText(text, face, size, weight, smooth) {
      const context = this.textContext;
      // The faces have one weight: fontconfig thickens them from bold (700) up, and so must the
      // canvas, which would from 600.
      const font = `${weight >= 700 ? "bold" : "normal"} ${size}px "${face}"`;
      context.font = font;
      const m = context.measureText(text);
      const margin = 3;
      // Pango puts each glyph at a whole pixel, its advance rounded (the faces' half-width letters are
      // 12.5 pixels wide at 25 pixels: 13 there), where the canvas keeps the fractions and a line
      // would end pixels short of Pango's: each character is drawn at Pango's place. The faces have no
      // kerning to lose by it, and the game's texts no characters for them to compose.
      const glyphs = [];
      let pen = 0, inkLeft = -Infinity, inkRight = -Infinity;
      for (const character of text) {
        const g = context.measureText(character);
        glyphs.push([character, pen]);
        inkLeft = Math.max(inkLeft, g.actualBoundingBoxLeft - pen);
        inkRight = Math.max(inkRight, pen + g.actualBoundingBoxRight);
        pen += Math.round(g.width);
      }
      // The line's top is the face's ascent above the baseline, as Pango lays a line out.
      const ascent = m.fontBoundingBoxAscent;
      const left = Math.floor(-inkLeft) - margin;
      const top = Math.floor(ascent - m.actualBoundingBoxAscent) - margin;
      const width = Math.min(Math.ceil(inkLeft + inkRight) + 2 * margin, 8192);
      const height = Math.min(Math.ceil(m.actualBoundingBoxAscent + m.actualBoundingBoxDescent) + 2 * margin, 8192);
      if (!(width > 2 * margin) || !(height > 2 * margin)) return null;
      if (this.textCanvas.width < width || this.textCanvas.height < height) {
        this.textCanvas.width = Math.max(width, this.textCanvas.width);
        this.textCanvas.height = Math.max(height, this.textCanvas.height);
      }
      context.clearRect(0, 0, width, height);
      context.font = font;
      context.fillStyle = "#fff";
      context.textBaseline = "alphabetic";
      for (const [character, x] of glyphs) context.fillText(character, x - left, ascent - top);
      const rgba = context.getImageData(0, 0, width, height).data;
      // The painted part only; hard-edged text (a canvas cannot draw it) is its coverage cut at half.
      let x0 = width, y0 = height, x1 = 0, y1 = 0;
      const alpha = new Uint8Array(width * height);
      for (let y = 0; y < height; y++) {
        for (let x = 0; x < width; x++) {
          let a = rgba[(y * width + x) * 4 + 3];
          if (!smooth) a = a >= 128 ? 255 : 0;
          if (!a) continue;
          alpha[y * width + x] = a;
          if (x < x0) x0 = x;
          if (x >= x1) x1 = x + 1;
          if (y < y0) y0 = y;
          y1 = y + 1;
        }
      }
      if (x0 >= x1) return null;
      const w = x1 - x0, h = y1 - y0;
      const painted = new Uint8Array(w * h);
      for (let y = 0; y < h; y++) painted.set(alpha.subarray((y + y0) * width + x0, (y + y0) * width + x1), y * w);
      return { x: left + x0, y: top + y0, width: w, height: h, alpha: painted };
    }

    // --- gamepads: the Gamepad API's standard mapping ---
    readPads(capacity) {
      const pads = [];
      const seen = new Set();
      for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
        if (!pad || !pad.connected || pads.length >= capacity) continue;
        seen.add(pad.index);
        if (!this.padIds.has(pad.index)) this.padIds.set(pad.index, this.nextPadId++);
        const pressed = (i) => (pad.buttons[i] && pad.buttons[i].pressed ? 1 : 0);
        const value = (i) => (pad.buttons[i] ? pad.buttons[i].value : 0);
        const axis = (i) => (pad.axes[i] || 0);
        // The game's bits: A B X Y, Back, Start, the shoulders, then the d-pad up, down, left, right.
        const order = [0, 1, 2, 3, 8, 9, 4, 5, 12, 13, 14, 15];
        let buttons = 0;
        order.forEach((button, bit) => { if (pressed(button)) buttons |= 1 << bit; });
        pads.push({ id: this.padIds.get(pad.index), buttons,
                    axes: [axis(0), axis(1), axis(2), axis(3), value(6), value(7)] });
      }
      for (const index of [...this.padIds.keys()]) if (!seen.has(index)) this.padIds.delete(index);
      return pads;
    }
    rumblePads(low, high, milliseconds) {
      for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
        const actuator = pad && pad.vibrationActuator;
        if (!actuator || !actuator.playEffect) continue;
        const effect = milliseconds > 0 ? actuator.playEffect("dual-rumble", { duration: milliseconds,
                                                                              strongMagnitude: low, weakMagnitude: high })
                                        : actuator.reset ? actuator.reset() : null;
        if (effect && effect.catch) effect.catch(() => {});
      }
    }

    // --- records ---
    async keepFile(path, bytes) {
      if (!path.startsWith(RECORDS)) return true;  // not a record: nothing to keep
      if (!this.keepsRecords || !this.store) return false;
      return this.store.put(path.slice(RECORDS.length), bytes);
    }

    // --- the end ---
    end() {
      this.closeMenu();
      const notice = document.getElementById("notice");
      notice.replaceChildren();
      const text = document.createElement("p");
      text.textContent = this.texts.ended || "";
      const again = document.createElement("button");
      again.textContent = this.texts.play_again || "OK";
      again.addEventListener("click", () => location.reload());
      notice.append(text, again);
      notice.hidden = false;
      again.focus();
      this.ended = true;
    }
    refuse(message) {
      const notice = document.getElementById("notice");
      notice.replaceChildren();
      const text = document.createElement("p");
      text.textContent = message;
      const again = document.createElement("button");
      again.textContent = "↻";
      again.addEventListener("click", () => location.reload());
      notice.append(text, again);
      notice.hidden = false;
      this.refused = true;
    }
  }

  // The page's language before the game has spoken: what the game will choose from the same request.
  function pageLanguage() {
    const asked = new URLSearchParams(location.search).get("lang") || navigator.language || "ja";
    return /^ja\b/i.test(asked) ? "ja" : "en";
  }

  const secondTab = {
    ja: "Kelvara は別のタブで遊ばれています。記録はそのタブが保存します。そのタブを閉じてから読み込み直して下さい。",
    en: "Kelvara is open in another tab, which keeps the records. Close that tab, then reload this one.",
  };

  async function start(page) {
    const language = pageLanguage();
    document.documentElement.lang = language;
    try {
      page.store = await RecordsStore.open();
    } catch (error) {
      console.error("records:", error);
    }
    const files = page.store ? await page.store.loadAll().catch(() => new Map()) : new Map();
    await Promise.all([document.fonts.load('16px "IPAGothic"'), document.fonts.load('16px "IPAMincho"')]);
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => false);
    page.keepsRecords = !!page.store;
    const asked = new URLSearchParams(location.search).get("lang");
    window.kelvara = await KelvaraGame({
      kelvaraPage: page,
      onRuntimeInitialized: () => { page.gameStarted = performance.now(); },
      preRun: [(module) => {
        const FS = module.FS;
        FS.mkdirTree("/records/background");
        for (const [name, bytes] of files) {
          const path = RECORDS + name;
          FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
          FS.writeFile(path, bytes);
        }
        if (asked) module.ENV.LANGUAGE = asked;
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
    });
  }

  // The game's files kept for playing offline. A newer version already kept takes over now, before
  // anything of the game is loaded, and the page starts again on it: a page runs on one version whole.
  async function keepOffline() {
    if (!("serviceWorker" in navigator)) return;
    try {
      const registration = await navigator.serviceWorker.register("service-worker.js");
      if (!registration.waiting || !navigator.serviceWorker.controller) return;
      await new Promise((resolve) => {
        navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true });
        registration.waiting.postMessage("take over");
      });
      location.reload();
      await new Promise(() => {});
    } catch (error) {
      console.error("offline:", error);
    }
  }

  window.addEventListener("DOMContentLoaded", async () => {
    const page = new KelvaraPage();
    window.kelvaraPage = page;
    await keepOffline();
    const script = document.createElement("script");
    script.src = PROGRAM;
    script.onload = () => {
      // One tab at a time keeps the records: the lock is held for as long as the page is open.
      if (!navigator.locks) return start(page);
      navigator.locks.request("kelvara-records", { ifAvailable: true }, (lock) => {
        if (!lock) {
          document.documentElement.lang = pageLanguage();
          return page.refuse(secondTab[pageLanguage()]);
        }
        return start(page).then(() => new Promise(() => {}));
      });
    };
    document.head.appendChild(script);
  });
})();
