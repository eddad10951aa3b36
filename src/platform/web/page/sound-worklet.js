// The game's mix as the page posts it, played in order: a queue of mono buffers sent to both
// channels, silence where the queue runs dry; "silence" drops the queue (the page counts it gone). What was played is reported back now and then, so
// the page keeps the queue a few ticks ahead of the output.
class KelvaraSound extends AudioWorkletProcessor {
  constructor() {
    super();
    this.queue = [];
    this.offset = 0;      // into the first buffer of the queue
    this.played = 0;      // frames taken from the queue since the last report
    this.blocks = 0;
    this.port.onmessage = (event) => {
      if (event.data === "silence") {
        this.queue = [];
        this.offset = 0;
      } else {
        this.queue.push(event.data);
      }
    };
  }

  process(inputs, outputs) {
    const output = outputs[0];
    const frames = output[0].length;
    for (let i = 0; i < frames;) {
      const buffer = this.queue[0];
      if (!buffer) break;
      const n = Math.min(frames - i, buffer.length - this.offset);
      for (const channel of output) channel.set(buffer.subarray(this.offset, this.offset + n), i);
      i += n;
      this.offset += n;
      this.played += n;
      if (this.offset === buffer.length) {
        this.queue.shift();
        this.offset = 0;
      }
    }
    if (++this.blocks % 8 === 0 && this.played > 0) {
      this.port.postMessage(this.played);
      this.played = 0;
    }
    return true;
  }
}

registerProcessor("kelvara-sound", KelvaraSound);
