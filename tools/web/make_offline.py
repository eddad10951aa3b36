#!/usr/bin/python3
"""Writes the page's service worker: the list of every file of the site it keeps for playing
offline, and a version named by what those files hold, so that any change makes a new version.

    make_offline.py <site folder> <service-worker.js.in>
"""
import hashlib
import json
import pathlib
import sys


def main(site, template):
    site = pathlib.Path(site)
    files = sorted(p.relative_to(site).as_posix() for p in site.rglob("*")
                   if p.is_file() and p.name != "service-worker.js")
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    text = pathlib.Path(template).read_text(encoding="utf-8")
    text = text.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    (site / "service-worker.js").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
