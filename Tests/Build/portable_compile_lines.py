#!/usr/bin/env python3
"""Checks that no compile line of a build names the source tree or the build
folder except where ccache rewrites the path (with CCACHE_BASEDIR) into one
relative to the build folder: the include folders, the forced includes, the
output and dependency files and the source file itself. Any other argument
naming them (a -D of a folder, say) makes the object's cache key differ
between two checkouts or build folders, so that neither is served from the
other's objects.
Usage: portable_compile_lines.py <build folder> <source folder>"""
import json
import os
import shlex
import sys

# Options whose argument (joined, as -I/usr/include, or the next argument) is a path ccache rewrites.
PATH_OPTIONS = ("-I", "-isystem", "-iquote", "-idirafter", "-include", "-imacros", "-o", "-c", "-MF", "-MT", "-MQ")


def folder_arguments(arguments, folders):
    """The arguments of one compile line that name one of the folders where
    ccache leaves them as they stand."""
    named = []
    skip_next = False
    for argument in arguments[1:]:
        if skip_next:
            skip_next = False
            continue
        if argument in PATH_OPTIONS:
            skip_next = True
            continue
        if argument.startswith(PATH_OPTIONS) or not argument.startswith("-"):
            continue
        if any(folder in argument for folder in folders):
            named.append(argument)
    return named


def main(build, source):
    folders = [os.path.realpath(build), os.path.realpath(source), os.path.abspath(build), os.path.abspath(source)]
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    offenders = {}
    for entry in entries:
        for argument in folder_arguments(shlex.split(entry["command"]), set(folders)):
            offenders.setdefault(argument, []).append(entry["file"])
    for argument, files in sorted(offenders.items()):
        print(f"{argument} is on the compile lines of {len(files)} sources, for example {files[0]}")
    if offenders:
        print("Move these paths into a generated header (see Tests/CMakeLists.txt, TestBuildPaths.hpp).")
        return 1
    print(f"{len(entries)} compile lines name the source and build folders only where ccache rewrites them")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(64)
    sys.exit(main(sys.argv[1], sys.argv[2]))
