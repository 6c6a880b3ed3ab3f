#!/usr/bin/env python3
"""Checks the batches of a build with VELMORA_UNITY_BUILD: every source of the
core, command-line and MCP libraries and programs, and of the desktop
application's libraries, its Qt Test program and the QML views' fakes and
worlds when the build has them,
compiles once, in a batch (the programs' main.cpp files on their own), and
each batch holds the sources of one folder.
Usage: unity_batches.py <build folder> <source folder>"""
import json
import os
import re
import sys

# The folders whose sources compile in batches, below the source folder (the
# application's and its tests' only in a build with the application).
BATCHED = ("Sources/VelmoraCore", "Sources/VelmoraMCPKit", "Sources/VelmoraMCP", "Sources/VelmoraScanCLI")
APP = ("Sources/Velmora", "Tests/VelmoraTests")
# The folders of the application's tests whose programs compile their few
# sources on their own: the gallery's main and the probes.
OTHER = ("Tests/VelmoraTests/Gallery", "Tests/VelmoraTests/Probes")
# The sources of these folders that compile on their own: the programs' main().
ALONE = ("Sources/VelmoraScanCLI/main.cpp", "Sources/Velmora/main.cpp", "Sources/Velmora/App/Install/main.cpp",
         "Tests/VelmoraTests/Quick/QuickTestMain.cpp")
INCLUDE = re.compile(r'^#include "([^"]+\.cpp)"$', re.M)


def batch_sources(path):
    """The sources a batch includes, as real paths."""
    with open(path, encoding="utf-8") as file:
        text = file.read()
    return [os.path.realpath(os.path.join(os.path.dirname(path), name)) for name in INCLUDE.findall(text)]


def main(build, source):
    sources_root = os.path.realpath(source)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    compiled = {}
    problems = []
    batched = BATCHED
    if any(os.path.relpath(os.path.realpath(os.path.join(entry["directory"], entry["file"])),
                           sources_root).startswith(APP[0] + os.sep) for entry in entries):
        batched = BATCHED + APP
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        members = batch_sources(path) if os.sep + "unity" + os.sep in path else [path]
        if len({os.path.dirname(member) for member in members}) > 1:
            problems.append(f"{path} holds sources of more than one folder")
        for member in members:
            relative = os.path.relpath(member, sources_root)
            if not relative.startswith(tuple(folder + os.sep for folder in batched)):
                continue
            if relative.startswith(tuple(folder + os.sep for folder in OTHER)):
                continue
            if member in compiled:
                problems.append(f"{member} compiles in both {compiled[member]} and {path}")
            compiled[member] = path
    for folder in batched:
        for parent, _, names in os.walk(os.path.join(sources_root, folder)):
            if os.path.relpath(parent, sources_root).startswith(OTHER):
                continue
            for name in sorted(names):
                if not name.endswith(".cpp"):
                    continue
                member = os.path.join(parent, name)
                relative = os.path.relpath(member, sources_root)
                where = compiled.get(member)
                if where is None:
                    problems.append(f"{relative} is not compiled")
                elif relative not in ALONE and where == member:
                    problems.append(f"{relative} compiles on its own, not in a batch")
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{len(compiled)} sources of the libraries and programs compile once each, in batches of one folder")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(64)
    sys.exit(main(sys.argv[1], sys.argv[2]))
