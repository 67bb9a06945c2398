#!/usr/bin/env python3
"""Kills the real editor with SIGKILL while text is being typed into it and
checks what the recovery copy holds afterwards.

Each round opens doc.txt, types characters into the editor through the X
server (xdotool), and kills the editor at a random moment. Then:
  * AutoRecover.tmp must be one whole copy: some prefix of the typed
    characters followed by the file's text (never a part of a write);
  * every character typed more than one recovery interval before the kill
    must be in it;
  * the next start must offer the copy; every few rounds the offer is
    accepted through the real dialog, the recovered tab saved with Ctrl+S, and
    the saved file compared with the copy.
"Large" rounds use a file of some tens of megabytes, so that writing the copy
takes long, and kill the editor while the copy is being written.

Usage: kill_recovery.py [--bin build/scrivora] [--rounds 30] [--large-rounds 15]
                        [--interval 1000] [--accept-every 5]
Needs Xvfb and xdotool. Prints one line per round and a summary.
"""
import argparse
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

CHARS = "abcdefghijklmnopqrstuvwxyz0123456789"


def xdo(*args, check=True, timeout=20):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, check=check, timeout=timeout).stdout


def wait_for(pred, timeout=20.0, step=0.02):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        v = pred()
        if v:
            return v
        time.sleep(step)
    return None


def read(path, mode="rb"):
    try:
        with open(path, mode) as f:
            return f.read()
    except FileNotFoundError:
        return None


class Round:
    def __init__(self, args, work, display):
        self.args = args
        self.work = work
        self.data = os.path.join(work, "data")
        self.doc = os.path.join(work, "doc.txt")
        self.report = os.path.join(work, "report.txt")
        self.env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", SCRIVORA_DATA_DIR=self.data)

    def start(self, reporting=True):
        env = dict(self.env)
        if reporting:
            env["SCRIVORA_TEST_REPORT"] = self.report
            if os.path.exists(self.report):
                os.remove(self.report)
        return subprocess.Popen([self.args.bin, self.doc] if reporting else [self.args.bin], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def report_lines(self):
        text = read(self.report, "r")
        return text.splitlines() if text else []

    def main_window(self, proc):
        out = wait_for(lambda: xdo("search", "--all", "--pid", str(proc.pid), "--name", "doc.txt - TESSARY", check=False).split())
        return out[0] if out else None

    def writing_copy(self, pid):
        # The atomic save writes into an unnamed or temporary file in the data
        # folder and renames it: an open descriptor there means a write is under way.
        try:
            for fd in os.listdir(f"/proc/{pid}/fd"):
                try:
                    target = os.readlink(f"/proc/{pid}/fd/{fd}")
                except OSError:
                    continue
                if target.startswith(self.data) and "settings" not in target:
                    return True
        except FileNotFoundError:
            pass
        return False


def run_round(r, base, large, accept, rng, previous_copy):
    with open(r.doc, "wb") as f:
        f.write(base)
    offered_before = None
    proc = r.start()
    if not wait_for(lambda: any(l.startswith("ready ") for l in r.report_lines()), 60):
        proc.kill()
        return {"error": "editor not ready"}
    offered_before = any("didn't properly close" in l for l in r.report_lines())
    win = r.main_window(proc)
    if not win:
        proc.kill()
        return {"error": "no main window"}
    xdo("windowfocus", "--sync", win)
    xdo("key", "ctrl+Home")
    typed = []   # (time the key was sent, character)
    duration = rng.uniform(1.5, 4.0)
    t0 = time.monotonic()
    i = rng.randrange(len(CHARS))
    mid_write = False
    while True:
        c = CHARS[i % len(CHARS)]
        i += 1
        xdo("type", "--delay", "0", c)
        typed.append((time.monotonic(), c))
        now = time.monotonic()
        if now - t0 >= duration:
            if not large:
                break
            if r.writing_copy(proc.pid):
                mid_write = True
                break
            if now - t0 >= duration + 5:
                break
    kill_time = time.monotonic()
    os.kill(proc.pid, signal.SIGKILL)
    proc.wait()

    copy = read(os.path.join(r.data, "AutoRecover.tmp")) or b""
    # Whole: the previous round's copy (nothing written yet), or this round's
    # text with a prefix of what was typed.
    ours = copy.endswith(base)
    prefix = copy[: len(copy) - len(base)].decode("ascii", "replace") if ours else ""
    sent = "".join(c for _, c in typed)
    whole = (ours and sent.startswith(prefix)) or copy == previous_copy
    old_enough = sum(1 for t, _ in typed if t < kill_time - r.args.interval / 1000.0)
    lost = whole and len(prefix) < old_enough
    result = {"copy": copy, "typed": len(typed), "in_copy": len(prefix), "old_enough": old_enough, "whole": whole,
              "lost": lost or not whole, "mid_write": mid_write, "offered_before": offered_before}

    if accept:
        result["accepted"] = accept_offer(r, copy)
    return result


def accept_offer(r, copy):
    proc = r.start(reporting=False)
    try:
        box = wait_for(lambda: xdo("search", "--all", "--onlyvisible", "--pid", str(proc.pid), "--name", "^Confirmation$",
                                   check=False).split(), 60)
        if not box:
            return "no offer"
        xdo("windowfocus", "--sync", box[0])
        xdo("key", "Return")
        win = r.main_window(proc)
        if not win:
            return "no window"
        time.sleep(0.3)
        before = read(r.doc)
        xdo("windowfocus", "--sync", win)
        xdo("key", "ctrl+s")
        if not wait_for(lambda: read(r.doc) != before, 60):
            return "not saved"
        saved = read(r.doc)
        return "ok" if saved == copy else "different"
    finally:
        proc.terminate()
        proc.wait()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bin", default=os.path.join(os.path.dirname(__file__), "../../build/scrivora"))
    ap.add_argument("--rounds", type=int, default=30)
    ap.add_argument("--large-rounds", type=int, default=15)
    ap.add_argument("--interval", type=int, default=1000)
    ap.add_argument("--accept-every", type=int, default=5)
    ap.add_argument("--large-mb", type=int, default=4)
    ap.add_argument("--seed", type=int, default=1)
    args = ap.parse_args()
    args.bin = os.path.abspath(args.bin)
    rng = random.Random(args.seed)

    display = ":%d" % (70 + os.getpid() % 200)
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    os.environ["DISPLAY"] = display
    work = tempfile.mkdtemp(prefix="kill-recovery-")
    try:
        os.makedirs(os.path.join(work, "data"))
        with open(os.path.join(work, "data", "settings.ini"), "wb") as f:
            f.write(b"[Settings]\r\nAutoRecoverInterval=%d\r\n" % args.interval)
        small = b"first line\r\nsecond line\r\n"
        line = b"0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ\r\n"
        large = line * (args.large_mb * 1024 * 1024 // len(line))
        r = Round(args, work, display)
        totals = {"kills": 0, "lost": 0, "not_whole": 0, "mid_write": 0, "offers_missing": 0, "accepted_ok": 0,
                  "accept_tried": 0}
        plan = [(False, n) for n in range(args.rounds)] + [(True, n) for n in range(args.large_rounds)]
        previous_killed = False
        previous_copy = None
        for k, (is_large, n) in enumerate(plan):
            accept = args.accept_every > 0 and (n + 1) % args.accept_every == 0
            res = run_round(r, large if is_large else small, is_large, accept, rng, previous_copy)
            if "error" in res:
                print(f"round {k + 1}: {res['error']}", flush=True)
                previous_killed = False
                continue
            totals["kills"] += 1
            previous_copy = res["copy"]
            totals["lost"] += res["lost"]
            totals["not_whole"] += not res["whole"]
            totals["mid_write"] += res["mid_write"]
            if previous_killed and not res["offered_before"]:
                totals["offers_missing"] += 1
            if accept:
                totals["accept_tried"] += 1
                totals["accepted_ok"] += res["accepted"] == "ok"
            # After an accepted offer the text was saved: no offer next time.
            previous_killed = not accept
            print(f"round {k + 1} ({'large' if is_large else 'small'}): typed {res['typed']}, "
                  f"in copy {res['in_copy']}, older than one interval {res['old_enough']}, "
                  f"whole {res['whole']}, killed during a write {res['mid_write']}, "
                  f"offered at this start {res['offered_before']}"
                  + (f", accepted and saved: {res['accepted']}" if accept else ""), flush=True)
        print("summary: " + ", ".join(f"{k} {v}" for k, v in totals.items()), flush=True)
        return 0 if totals["lost"] == 0 and totals["not_whole"] == 0 and totals["offers_missing"] == 0 \
            and totals["accepted_ok"] == totals["accept_tried"] else 1
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
