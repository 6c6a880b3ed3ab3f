#!/usr/bin/env python3
"""Runs scripts/build-cost.sh on a made-up build log: a log of thousands of
steps (more than a pipe holds, as a real test build's is) still gets both
tables, each step is counted by its kind, and a step rebuilt later counts once.
Usage: build_cost_tests.py <source folder>"""
import os
import subprocess
import sys
import tempfile


def main(source):
    script = os.path.join(source, "scripts", "build-cost.sh")
    with tempfile.TemporaryDirectory() as folder:
        lines = ["# ninja log v5"]
        for i in range(5000):
            lines.append(f"{i}\t{i + 1000}\t0\tTests/CMakeFiles/T.dir/unity/T_{i}.cpp.o\t{i:x}")
        # A rebuilt object: the newer line counts, once.
        lines.append("6000\t96000\t0\tTests/CMakeFiles/T.dir/unity/T_0.cpp.o\tabc")
        lines.append("7000\t67000\t0\tTests/AppTests\tl1")
        lines.append("7000\t9000\t0\tSources/libVelmoraCore.so.1\tl2")
        lines.append("7000\t99000\t0\tTests/AppTests_autogen/mocs_compilation.cpp\tg1")
        lines.append("7000\t99000\t0\tTests/AppTests_autogen/timestamp\tg1")
        lines.append("7000\t8000\t0\tSources/libVelmoraCore.a\ta1")
        with open(os.path.join(folder, ".ninja_log"), "w", encoding="utf-8") as log:
            log.write("\n".join(lines) + "\n")
        run = subprocess.run([script, folder], capture_output=True, text=True, check=False)
    problems = []
    if run.returncode != 0:
        problems.append(f"exit status {run.returncode}: {run.stderr.strip()}")
    out = run.stdout
    if "steps   5005" not in out:
        problems.append("the rebuilt object is not counted once (expected 5005 steps)")
    compile_part, _, link_part = out.partition("ten most expensive link steps")
    if not link_part:
        problems.append("no table of link steps")
    if "90.0  Tests/CMakeFiles/T.dir/unity/T_0.cpp.o" not in compile_part:
        problems.append("the rebuilt object's newer time is not the first compile")
    links = [line.split()[-1] for line in link_part.splitlines() if line.strip() and "(seconds)" not in line]
    if links != ["Tests/AppTests", "Sources/libVelmoraCore.so.1"]:
        problems.append(f"links listed: {links} (expected the program and the shared library only)")
    for problem in problems:
        print(problem)
    if problems:
        print(out)
        return 1
    print("build-cost.sh prints both tables and counts each step once, by its kind")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(64)
    sys.exit(main(sys.argv[1]))
