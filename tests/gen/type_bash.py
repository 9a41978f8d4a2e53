#!/usr/bin/env python3
"""Types command lines into a real interactive bash, with the completion that
SCRIPT registers, as a person would: the line, one <Tab>, then <Enter>.
Readline, not the script, puts the candidate on the line, and decides about
quotes left open; so this shows what the command then receives. COMMAND is
a function there that writes its words down. Prints a line per line: the
words it received, joined by tabs, or <nothing ran> when the line did not
end (a quote left open).

Usage: type_bash.py SCRIPT COMMAND < LINES   (one line per line, as typed)
"""
import os
import pty
import select
import sys
import tempfile
import time


def main():
    script, command = sys.argv[1], sys.argv[2]
    scratch = tempfile.mkdtemp()
    out = os.path.join(scratch, "words")
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp("bash", ["bash", "--norc", "--noprofile", "-i"])

    def read_until(done, timeout):
        seen = b""
        end = time.time() + timeout
        while time.time() < end and not done(seen):
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                try:
                    seen += os.read(fd, 65536)
                except OSError:
                    break
        return seen

    def quiet(seconds):
        # Until the shell has written nothing for a while.
        last = time.time()
        end = last + 10
        while time.time() < end and time.time() - last < seconds:
            ready, _, _ = select.select([fd], [], [], 0.05)
            if ready:
                os.read(fd, 65536)
                last = time.time()

    setup = (
        "PS1='$ '; bind 'set bell-style none'; bind 'set show-all-if-ambiguous off'; "
        f"{command}() {{ printf '%s\\0' \"$@\" >{out}.tmp; mv {out}.tmp {out}; }}; "
        f"source '{script}'; echo $((40 + 2))READY\n"
    )
    os.write(fd, setup.encode())
    read_until(lambda seen: b"42READY" in seen, 30)
    quiet(0.3)
    for line in sys.stdin.read().splitlines():
        if os.path.exists(out):
            os.remove(out)
        os.write(fd, line.encode() + b"\t")
        quiet(0.3)
        os.write(fd, b"\n")
        end = time.time() + 10
        while time.time() < end and not os.path.exists(out):
            quiet(0.05)
        if os.path.exists(out):
            with open(out, "rb") as words:
                received = words.read().split(b"\0")[:-1]
            print("\t".join(word.decode(errors="replace") for word in received), flush=True)
        else:
            print("<nothing ran>", flush=True)
            os.write(fd, b"\x03")  # ^C: a fresh line
            quiet(0.3)
    os.write(fd, b"exit\n")
    os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
