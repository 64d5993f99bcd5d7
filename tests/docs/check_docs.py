#!/usr/bin/env python3
"""Fails when the pages (README.md, docs/*.md) stop telling the truth about the tree, naming each
place: a link to a file or heading that is not there, a path in backticks that does not exist, an
event the game traces that docs/trace.md does not list (or one it lists that nothing traces), an
option of `ringfence` that docs/command_line.md leaves out, or one it shows that nothing takes.

    check_docs.py REPO_ROOT RINGFENCE"""
import os
import re
import subprocess
import sys

# Folders of the repository a path in backticks may start with; anything else (build/, ~/, /usr/)
# is not the tree's.
TREE_ROOTS = ("app/", "assets/", "bench/", "cmake/", "docs/", "engine/", "fuzz/", "game/", "tests/",
              "tools/", "web/")
SUBCOMMANDS = ("", "play", "sim", "autoplay", "screenshot")


def slug(heading):
    """The anchor a Markdown renderer gives a heading."""
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def headings(path):
    with open(path, encoding="utf-8") as f:
        return {slug(line.lstrip("#")) for line in f if line.startswith("#")}


def pages(root):
    docs = os.path.join(root, "docs")
    return [os.path.join(root, "README.md")] + sorted(
        os.path.join(docs, name) for name in os.listdir(docs) if name.endswith(".md"))


def outside_code_blocks(text):
    """The page's lines with fenced code blocks blanked (their paths are commands' arguments)."""
    lines, fenced = [], False
    for line in text.split("\n"):
        if line.startswith("```"):
            fenced = not fenced
            lines.append("")
        else:
            lines.append("" if fenced else line)
    return lines


def check_links_and_paths(root, page, problems):
    with open(page, encoding="utf-8") as f:
        lines = outside_code_blocks(f.read())
    here = os.path.dirname(page)
    where = os.path.relpath(page, root)
    for number, line in enumerate(lines, 1):
        for target in re.findall(r"\]\(([^)\s]+)\)", line):
            if re.match(r"[a-z]+:", target):
                continue
            file, _, anchor = target.partition("#")
            path = os.path.normpath(os.path.join(here, file)) if file else page
            if not os.path.exists(path):
                problems.append(f"{where}:{number}: the link {target} leads to no file")
            elif anchor and path.endswith(".md") and anchor not in headings(path):
                problems.append(f"{where}:{number}: the link {target} leads to no heading of {file or where}")
        for quoted in re.findall(r"`([^`\s]+)`", line):
            if not quoted.startswith(TREE_ROOTS) or re.search(r"[<>*$…]|\.\.\.", quoted):
                continue
            path = quoted.split(":")[0].rstrip(",.;")
            if not os.path.exists(os.path.join(root, path)):
                problems.append(f"{where}:{number}: `{quoted}` is not in the tree")


def traced_events(root):
    events = set()
    for folder in ("app", "engine", "game"):
        for base, _, names in os.walk(os.path.join(root, folder)):
            for name in names:
                if name.endswith(".cpp"):
                    with open(os.path.join(base, name), encoding="utf-8") as f:
                        events.update(re.findall(r'(?<!\w)event\("([a-z0-9_]+)"\)', f.read()))
    return events


def check_trace_page(root, problems):
    with open(os.path.join(root, "docs", "trace.md"), encoding="utf-8") as f:
        rows = [line for line in f if line.startswith("| `")]
    listed = set()
    for row in rows:
        listed.update(re.findall(r"`([a-z0-9_]+)`", row.split("|")[1]))
    code = traced_events(root)
    for event in sorted(code - listed):
        problems.append(f"docs/trace.md: the game traces `{event}`, which the page does not list")
    for event in sorted(listed - code):
        problems.append(f"docs/trace.md: lists `{event}`, which nothing traces")


def options_of(ringfence):
    options = set()
    for sub in SUBCOMMANDS:
        args = [ringfence] + ([sub] if sub else []) + ["--help"]
        done = subprocess.run(args, capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit(f"{' '.join(args)} exited {done.returncode}: {done.stderr.strip()}")
        options.update(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", done.stdout))
    return options


def check_command_line_page(root, ringfence, problems):
    with open(os.path.join(root, "docs", "command_line.md"), encoding="utf-8") as f:
        shown = set(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", f.read()))
    with open(os.path.join(root, "run"), encoding="utf-8") as f:
        run_options = set(re.findall(r"(?<![\w-])--[a-z][a-z0-9-]*", f.read()))
    taken = options_of(ringfence)
    for option in sorted(taken - shown):
        problems.append(f"docs/command_line.md: `ringfence` takes {option}, which the page does not show")
    for option in sorted(shown - taken - run_options):
        problems.append(f"docs/command_line.md: shows {option}, which neither `ringfence` nor ./run takes")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    root, ringfence = sys.argv[1], sys.argv[2]
    problems = []
    for page in pages(root):
        check_links_and_paths(root, page, problems)
    check_trace_page(root, problems)
    check_command_line_page(root, ringfence, problems)
    for problem in problems:
        print(problem)
    if problems:
        sys.exit(1)
    print("the pages agree with the tree")


if __name__ == "__main__":
    main()
