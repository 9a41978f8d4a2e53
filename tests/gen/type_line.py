#!/usr/bin/env python3
"""Types command lines into a real interactive shell, in a terminal that tmux
keeps, as a person would: the line, the cursor moved back where a line says
so, one <Tab>, then <Enter>. The shell's own line editor (readline, zle,
fish's reader, PSReadLine) and the completion that SETUP registers put the
candidate on the line and decide about quotes left open; so this shows the
line after the Tab and what the command then receives.

Each command to complete is on PATH as a recorder (make_recorders): asked to
complete (its <PROGRAM>_COMPLETE is set) it runs the real program, else it
writes down the words it received.

Reads JSON lines {"text": typed, "left": cursor moves back}; prints JSON
lines {"line": the line after the Tab, "words": the words received, or null
when nothing ran (a quote left open)}.

Usage: type_line.py bash|zsh|fish|powershell SETUP SCRATCH < ROWS
"""
import json
import os
import shutil
import subprocess
import sys
import time

SHELLS = {
    "bash": ["bash", "--norc", "--noprofile", "-i"],
    "zsh": ["zsh", "-f", "-i"],
    "fish": ["fish", "--no-config", "-i"],
    "powershell": [shutil.which("pwsh") or os.path.expanduser("~/.dotnet/tools/pwsh"), "-NoProfile", "-NoLogo"],
}

# PSReadLine misses a chord typed straight after a Tab.
DUMP_KEYS = {"powershell": ("F12",)}

# In each shell: a prompt, Ctrl-X Ctrl-D (PowerShell: F12) writes the line to $TYPED_LINE,
# and the setup file (the completion scripts) is loaded; then it says READY.
PRELUDES = {
    "bash": (
        "PS1='$ '; PS2='> '; bind 'set bell-style none'; bind 'set show-all-if-ambiguous off'; "
        "bind -x '\"\\C-x\\C-d\": printf %s \"$READLINE_LINE\" >\"$TYPED_LINE.tmp\"; mv \"$TYPED_LINE.tmp\" \"$TYPED_LINE\"'; "
        "source {setup}; echo $((40 + 2))READY"
    ),
    "zsh": (
        "PS1='$ '; PS2='> '; LISTMAX=100000; unsetopt beep; "
        "typed-line() {{ print -rn -- $BUFFER >$TYPED_LINE.tmp; mv $TYPED_LINE.tmp $TYPED_LINE }}; "
        "zle -N typed-line; bindkey '^X^D' typed-line; "
        "source {setup}; echo $((40 + 2))READY"
    ),
    "fish": (
        "function fish_prompt; echo '$ '; end; function fish_greeting; end; "
        "bind \\cx\\cd 'commandline | string collect >$TYPED_LINE.tmp; mv $TYPED_LINE.tmp $TYPED_LINE'; "
        "source {setup}; echo (math 40 + 2)READY"
    ),
    "powershell": (
        "function prompt {{ '$ ' }}; Set-PSReadLineOption -BellStyle None; "
        "Set-PSReadLineKeyHandler -Chord F12 -ScriptBlock {{ $l = $null; $c = $null; "
        "[Microsoft.PowerShell.PSConsoleReadLine]::GetBufferState([ref]$l, [ref]$c); "
        "[IO.File]::WriteAllText(\"$env:TYPED_LINE.tmp\", $l); Move-Item -Force \"$env:TYPED_LINE.tmp\" $env:TYPED_LINE }}; "
        ". {setup}; \"$(40 + 2)READY\""
    ),
}


class Terminal:
    def __init__(self, shell, setup, scratch):
        self.socket = os.path.join(scratch, "tmux.sock")
        self.shell = shell
        self.line_file = os.path.join(scratch, "typed-line")
        self.record = os.path.join(scratch, "received")
        env = dict(os.environ, TYPED_LINE=self.line_file, TYPED_RECORD=self.record)
        self.env = env
        command = " ".join(_sh(word) for word in SHELLS[shell])
        self.tmux("new-session", "-d", "-x", "200", "-y", "50", "-s", "typing", command)
        try:
            # PowerShell drops what is typed before its line editor starts.
            if shell == "powershell":
                self.wait_for_screen("PS ", 60)
            self.keys(PRELUDES[shell].format(setup=_quoted_for(shell, setup)), "Enter")
            self.wait_for_screen("42READY", 60)
        except BaseException:
            self.close()
            raise

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, *args], env=self.env, check=True,
                              stdout=subprocess.PIPE).stdout.decode(errors="replace")

    def keys(self, text, *named):
        if text:
            self.tmux("send-keys", "-t", "typing", "-l", text)
        if named:
            self.tmux("send-keys", "-t", "typing", *named)

    def wait_for_screen(self, marker, timeout):
        end = time.time() + timeout
        while time.time() < end:
            if marker in self.tmux("capture-pane", "-p", "-t", "typing", "-S", "-50"):
                return True
            time.sleep(0.05)
        raise SystemExit(f"the shell never said {marker}:\n" + self.tmux("capture-pane", "-p", "-t", "typing"))

    def wait_for(self, path, timeout):
        end = time.time() + timeout
        while time.time() < end:
            if os.path.exists(path):
                return True
            time.sleep(0.01)
        return False

    def type_row(self, text, left):
        for path in (self.line_file, self.record):
            if os.path.exists(path):
                os.remove(path)
        self.keys(text, *(["Left"] * left), "Tab")
        self.keys("", *DUMP_KEYS.get(self.shell, ("C-x", "C-d")))
        if not self.wait_for(self.line_file, 5):
            raise SystemExit(f"no line after typing {text!r}:\n" + self.tmux("capture-pane", "-p", "-t", "typing"))
        with open(self.line_file, "rb") as f:
            line = f.read().decode(errors="replace")
        if line.endswith("\n"):
            line = line[:-1]  # fish's commandline ends it with one
        self.keys("", "Enter")
        words = None
        if self.wait_for(self.record, 3):
            with open(self.record, "rb") as f:
                words = [w.decode(errors="replace") for w in f.read().split(b"\0")[:-1]]
        else:
            self.keys("", "C-c")  # a quote left open: a fresh line
            time.sleep(0.3)
        return {"line": line, "words": words}

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], env=self.env)


def _sh(word):
    return "'" + word.replace("'", "'\\''") + "'"


def _quoted_for(shell, path):
    if shell == "powershell":
        return "'" + path.replace("'", "''") + "'"
    return _sh(path)


def make_recorders(bin_dir, programs):
    """programs: {name: real path}. Each recorder is a POSIX script."""
    os.makedirs(bin_dir, exist_ok=True)
    for name, real in programs.items():
        variable = "".join(c.upper() if c.isalnum() else "_" for c in name) + "_COMPLETE"
        for file in (name, name + ".exe"):
            path = os.path.join(bin_dir, file)
            with open(path, "w") as f:
                f.write(f"#!/bin/sh\nif [ -n \"${{{variable}-}}\" ]; then exec {_sh(real)} \"$@\"; fi\n"
                        "printf '%s\\0' \"$@\" >\"$TYPED_RECORD.tmp\" && mv \"$TYPED_RECORD.tmp\" \"$TYPED_RECORD\"\n")
            os.chmod(path, 0o755)


def main():
    shell, setup, scratch = sys.argv[1:4]
    terminal = Terminal(shell, setup, scratch)
    try:
        for row in sys.stdin:
            row = json.loads(row)
            print(json.dumps(terminal.type_row(row["text"], row.get("left", 0))), flush=True)
    finally:
        terminal.close()


if __name__ == "__main__":
    main()
