#!/usr/bin/env python3
"""Checks the compile lines of a sanitized build: every source of ours compiles
with AddressSanitizer and UndefinedBehaviorSanitizer, and only the C++ that
Qt's tools generate (moc's, the QML type registrations, cache and plugins, the
resources) compiles without them, unoptimized. Our sources are those of the
source tree and every other file the build generates (the batches of
velmora_unity_sources, the embedded assets).
Usage: sanitized_compile_lines.py <build folder>"""
import json
import os
import re
import shlex
import sys

# Qt's generated C++, by its path in the build folder.
QT_GENERATED = re.compile(
    r"(_autogen/mocs_compilation\.cpp|/\.rcc/.*\.cpp|_qmltyperegistrations\.cpp|plugin_init\.cpp"
    r"|plugin_[A-Za-z_]+Plugin\.cpp)$")


def inside(path, folder):
    return path == folder or path.startswith(folder + os.sep)


def sanitized(arguments):
    """Whether the compile line instruments the code with both sanitizers."""
    on = False
    for argument in arguments:
        if argument.startswith("-fsanitize="):
            on = {"address", "undefined"} <= set(argument.split("=", 1)[1].split(","))
        elif argument.startswith("-fno-sanitize="):
            on = False
    return on


def optimization(arguments):
    levels = [argument for argument in arguments if re.fullmatch(r"-O[0-9gsz]?", argument)]
    return levels[-1] if levels else "-O0"


def is_qt_generated(path, build):
    """Qt's generated C++: in the build folder, named as Qt's tools name it."""
    return inside(path, build) and QT_GENERATED.search(path) is not None


def main(build):
    build = os.path.realpath(build)
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as file:
        entries = json.load(file)
    unsanitized_ours, instrumented_qt = [], []
    qt_count = 0
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        arguments = shlex.split(entry["command"])
        if is_qt_generated(path, build):
            qt_count += 1
            if sanitized(arguments) or optimization(arguments) != "-O0":
                instrumented_qt.append(path)
        elif not sanitized(arguments):
            unsanitized_ours.append(path)
    for path in unsanitized_ours:
        print(f"{path} is ours and compiles without the sanitizers")
    for path in instrumented_qt[:10]:
        print(f"{path} is Qt's generated code and compiles sanitized or optimized")
    if len(instrumented_qt) > 10:
        print(f"... and {len(instrumented_qt) - 10} more of Qt's generated files")
    if unsanitized_ours or instrumented_qt:
        return 1
    if qt_count == 0:
        print("No compile line is of Qt's generated code: the patterns above no longer match its files")
        return 1
    print(f"{len(entries) - qt_count} sources of ours compile sanitized, {qt_count} of Qt's plain")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(64)
    sys.exit(main(sys.argv[1]))
