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
import tempfile
import time

SHELLS = {
    "bash": ["bash", "--norc", "--noprofile", "-i"],
    "zsh": ["zsh", "-f", "-i"],
    "fish": ["fish", "--no-config", "-i"],
    "powershell": [shutil.which("pwsh") or os.path.expanduser("~/.dotnet/tools/pwsh"), "-NoProfile", "-NoLogo"],
}

# PSReadLine misses a chord typed straight after a Tab.
DUMP_KEYS = {"powershell": ("F12",)}

# The keys that list the candidates below the line: readline lists on the
# second Tab, PSReadLine on the first or the second, and a second Tab in zsh
# would put the first candidate on the line.
LIST_KEYS = {"bash": ("Tab", "Tab"), "powershell": ("Tab", "Tab")}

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
            # As bytes: tmux reads a word ending in ; as the end of its command.
            self.tmux("send-keys", "-t", "typing", "-H", *(f"{b:02x}" for b in text.encode()))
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

    def list_row(self, text, words):
        """The words of `words` in the order the shell lists them below the
        line after a Tab, each once; the line is then abandoned."""
        self.keys("", "C-l")
        time.sleep(0.3)
        self.keys(text, *LIST_KEYS.get(self.shell, ("Tab",)))
        end, listed = time.time() + 5, []
        while time.time() < end:
            screen = self.tmux("capture-pane", "-p", "-t", "typing").split("\n")
            below = [i for i, line in enumerate(screen) if line.rstrip().endswith(text.rstrip())]
            shown = " ".join(screen[below[0] + 1:]).split() if below else []
            listed = [w for n, w in enumerate(shown) if w in words and w not in shown[:n]]
            if len(listed) == len(words):
                break
            time.sleep(0.1)
        self.keys("", "C-c")
        time.sleep(0.3)
        return listed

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


# ---- the rows: the shared tables, typed -----------------------------------

HERE = os.path.dirname(os.path.abspath(__file__))
PS_QUOTES = "\u2018\u2019\u201a\u201b\u201c\u201d\u201e"
PLAIN = set("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_./:=+-,")


def quote_bare(shell, word):
    """The word typed bare, as each shell reads it back."""
    if word and all(c in PLAIN for c in word):
        return word
    if shell == "powershell":
        if all(c in PLAIN or c == "\\" or (ord(c) >= 0x80 and c not in PS_QUOTES) for c in word):
            return word
        return quote_single(shell, word) + "'"
    return "".join("\\" + c if c not in PLAIN and ord(c) < 0x80 else c for c in word)


def quote_single(shell, prefix):
    """After an opened ', the quote left open; None where the shell cannot."""
    if shell == "powershell":
        return "'" + "".join(c + c if c in "'\u2018\u2019\u201a\u201b" else c for c in prefix)
    if shell == "fish":
        return "'" + prefix.replace("\\", "\\\\").replace("'", "\\'")
    return None if "'" in prefix else "'" + prefix


def quote_double(shell, prefix):
    if shell == "powershell":
        return '"' + "".join("`" + c if c in '`"$\u201c\u201d\u201e' else c for c in prefix)
    special = '"\\$' if shell == "fish" else '"\\$`'
    return '"' + "".join("\\" + c if c in special else c for c in prefix)


def unescape(line):
    out, i = "", 0
    while i < len(line):
        if line[i] == "\\" and i + 1 < len(line):
            out += {"n": "\n", "t": "\t", "e": "\x1b", "\\": "\\"}.get(line[i + 1], "\\" + line[i + 1])
            i += 2
        else:
            out += line[i]
            i += 1
    return out


class Row:
    def __init__(self, name, text, left, before, received, after, skips):
        self.name, self.text, self.left = name, text, left
        self.wants = [before + ([received] if received != "" else []) + after]
        self.skips = skips  # {"shell mode" or "shell" or "mode": why}
        self.listed = None  # the words listed after a Tab, in order

    def skipped(self, shell, mode):
        for key in (f"{shell} {mode}", shell, mode):
            if key in self.skips:
                return self.skips[key]
        return None


def table_rows():
    """partial_lines.tsv: a row with a third column is typed. | marks the
    cursor; the third column is the word the program receives in its place
    after one Tab; the fourth says where a shell or mode cannot, and why:
    `SHELL [MODE]: why; ...`."""
    rows = []
    with open(os.path.join(HERE, "partial_lines.tsv"), encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            columns = line.split("\t")
            if len(columns) < 3:
                continue
            typed, received = columns[0], columns[2]
            skips = {}
            for note in (columns[3].split("; ") if len(columns) > 3 else []):
                where, why = note.split(": ", 1)
                for key in where.split(", "):
                    skips[key] = why
            left = len(typed) - typed.index("|") - 1 if "|" in typed else 0
            typed = typed.replace("|", "")
            at = len(typed) - left
            head, tail = typed[:at], typed[at:]
            before = head.split()[1:]  # the program receives the words after its name
            if not head.endswith(" "):
                before = before[:-1]
            after = tail.split()
            if tail and not tail.startswith(" ") and after:
                after = after[1:]  # the rest of the word under the cursor
            row = Row(columns[0], typed, left, before, "", after, skips)
            if received.startswith("listed: "):
                row.listed = received[len("listed: "):].split()
                rows.append(row)
                continue
            # Where shells put the word differently: `one or other`.
            row.wants = [before + ([r] if r else []) + after for r in received.split(" or ")]
            rows.append(row)
    return rows


def hostile_rows(shell):
    """Each offered word of hostile_words.txt typed as far as it is unique,
    bare, after ', after " and as the piece after a comma: it must reach the
    program whole, and nothing may run."""
    with open(os.path.join(HERE, "hostile_words.txt"), encoding="utf-8") as table:
        words = [unescape(line.rstrip("\n")) for line in table if not line.startswith("#")]
    offered = [w for w in words if not any(ord(c) < 0x20 or c == "\x7f" for c in w)]
    rows = []
    for word in offered:
        # Two characters at least: fish reads a lone * under the cursor as a
        # wildcard of its own.
        n = next(n for n in range(2, len(word) + 1) if sum(o.startswith(word[:n]) for o in offered) == 1)
        prefix = word[:n]
        forms = [("bare", quote_bare(shell, prefix)), ("after '", quote_single(shell, prefix)),
                 ('after "', quote_double(shell, prefix))]
        for form, typed in forms:
            skips = {}
            if typed is None:
                typed, skips[shell] = "'" + prefix, "a ' cannot be typed inside '...'"
            rows.append(Row(f"{form}: {word!r}", f"tool pick {typed}", 0, ["pick"], word, [], skips))
        skips = {}
        if "," in word:
            skips["bash"] = skips["zsh"] = skips["fish"] = skips["powershell"] = "the word holds the delimiter"
        elif any(c in " '\"`$#;(){}@|&<>~*?\u2018\u2019\u201a\u201b\u201c\u201d\u201e" for c in word):
            skips["powershell"] = ("PowerShell hands a comma list to a program as typed, quotes and all, so a "
                                   "piece that needs quotes cannot reach it")
        rows.append(Row(f"after a comma: {word!r}", f"tool pick x --also plain,{quote_bare(shell, prefix)}", 0,
                        ["pick", "x", "--also"], "plain," + word, [], skips))
    return rows


def setups(shell, scratch, programs):
    """The static and the dynamic setup files: every program's script."""
    extension = {"powershell": "ps1"}.get(shell, shell)
    files = {}
    for mode in ("static", "dynamic"):
        text = "autoload -U compinit && compinit -u -D\n" if shell == "zsh" else ""
        for name, (static, dynamic) in programs.items():
            command = static if mode == "static" else dynamic
            text += subprocess.run([*command, shell], check=True, stdout=subprocess.PIPE).stdout.decode()
        path = os.path.join(scratch, f"{mode}.{extension}")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        files[mode] = path
    return files


class Tally:
    """As tally.sh counts: a line per failure, then "N passed, N failed"."""

    def __init__(self):
        self.passes = self.failures = 0

    def report(self, ok, what, want, got):
        if ok:
            self.passes += 1
            return
        self.failures += 1
        print(f"FAIL: {what}\n  want: {json.dumps(want, ensure_ascii=False)}\n  got:  {json.dumps(got, ensure_ascii=False)}")

    def finish(self):
        print(f"{self.passes} passed, {self.failures} failed")
        return 0 if self.failures == 0 else 1


def check(shell, programs, real):
    tally = Tally()
    scratch = tempfile.mkdtemp()
    try:
        bin_dir, run = os.path.join(scratch, "bin"), os.path.join(scratch, "run")
        make_recorders(bin_dir, real)
        os.makedirs(run)
        # A file and a folder that share a prefix: `dr` completes to neither
        # where both are offered, and to the folder where folders only are.
        for name in ("notes.txt", "draft.txt"):
            open(os.path.join(run, name), "w").close()
        os.makedirs(os.path.join(run, "drawer"))
        # A command found on PATH alone, for values that name one.
        editor = os.path.join(bin_dir, "argot-fixture-editor")
        with open(editor, "w") as f:
            f.write("#!/bin/sh\n")
        os.chmod(editor, 0o755)
        os.environ["PATH"] = bin_dir + os.pathsep + os.environ["PATH"]
        # Shelf's wish list: the hostile words that fit on a line, and a
        # title that begins with a dash.
        with open(os.path.join(HERE, "hostile_words.txt"), encoding="utf-8") as table:
            wishes = [unescape(line.rstrip("\n")) for line in table if not line.startswith("#")]
        os.environ["SHELF_WISHLIST"] = os.path.join(scratch, "wishes.txt")
        with open(os.environ["SHELF_WISHLIST"], "w", encoding="utf-8") as f:
            f.writelines(w + "\n" for w in wishes + ["-dash-first"] if "\n" not in w)
        os.chdir(run)
        rows = table_rows() + hostile_rows(shell)
        for mode, setup in setups(shell, scratch, programs).items():
            state = os.path.join(scratch, mode)
            os.makedirs(state)
            terminal = Terminal(shell, setup, state)
            try:
                for row in rows:
                    why = row.skipped(shell, mode)
                    if why:
                        print(f"{shell} {mode}: {row.name}: not checked: {why}")
                        continue
                    what = f"{shell} {mode}: {row.name}"
                    if row.listed is not None:
                        listed = terminal.list_row(row.text, row.listed)
                        tally.report(listed == row.listed, f"{what}: the order listed", row.listed, listed)
                        continue
                    got = terminal.type_row(row.text, row.left)
                    # The Tab changes the word under the cursor and nothing
                    # else on the line.
                    cut = len(row.text) - row.left
                    start = max(row.text.rfind(" ", 0, cut) + 1, 0)
                    rest = row.text[cut:]
                    rest = rest[rest.find(" "):] if " " in rest else ""
                    kept = got["line"].startswith(row.text[:start]) and got["line"].rstrip(" ").endswith(rest.rstrip(" "))
                    tally.report(kept, f"{what}: the line after Tab", row.text, got["line"])
                    tally.report(got["words"] in row.wants, f"{what}: the words received", row.wants, got)
            finally:
                terminal.close()
        leftovers, made = sorted(os.listdir(run)), ["draft.txt", "drawer", "notes.txt"]
        tally.report(leftovers == made and not os.listdir(os.path.join(run, "drawer")), f"{shell}: nothing ran",
                     made, leftovers)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return tally.finish()


def main():
    if sys.argv[1:2] == ["check"]:
        # check SHELL ROOK ROOK_GEN SHELF CRATE DEPOT FIXTURE
        shell, rook, rook_gen, shelf, crate, depot, fixture = sys.argv[2:9]
        real = {"rook": rook, "shelf": shelf, "crate": crate, "depot": depot, "tool": fixture}
        programs = {
            "rook": ([rook_gen], [rook_gen, "register"]),
            "tool": ([fixture], [fixture, "register"]),
        }
        for name in ("shelf", "crate", "depot"):
            programs[name] = ([real[name], "completions"], None)
        for name in ("shelf", "crate", "depot"):
            programs[name] = (programs[name][0], [real[name], "completions", "--dynamic"])
        sys.exit(check(shell, programs, real))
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
