#!/usr/bin/env python3
"""Holds the Debian package lists to what the build really includes.

For every header outside the source and build folders that the build's own
dependency records (ninja -t deps) name, the package that owns it must be one
that scripts/setup.sh installs: for the objects of the command-line programs
and their libraries (and the precompiled headers they are built on), one of
scripts/packages-cli.txt; for every object of the
build, one of both lists. Packages that g++ brings with it (the C and C++
libraries' headers, the kernel's, and what those depend on) count as listed.
No package is in both lists.

Headers are resolved to packages in one pass over dpkg's file lists, by real
path, so that /usr/include/... and a path through a symlinked folder such as
/lib/... meet. Exit status 77 (a skip) where dpkg is absent.

Usage: package_lists.py <build folder> <source folder> <ninja> <program>...
"""
import functools
import os
import re
import shutil
import subprocess
import sys
from collections import defaultdict

SKIP = 77
DPKG_INFO = "/var/lib/dpkg/info"
COMPILER_PACKAGE = "g++"


def ninja_lines(ninja, build, *arguments):
    run = subprocess.run([ninja, "-C", build, "-t", *arguments], capture_output=True, text=True, check=True)
    return run.stdout.splitlines()


def object_headers(lines):
    """Each object's recorded headers in `ninja -t deps` lines, in the order the compiler read them."""
    headers = {}
    current = None
    for line in lines:
        if not line.strip():
            current = None
        elif not line[0].isspace():
            current = line.split(": #deps", 1)[0]
            headers[current] = []
        elif current is not None:
            headers[current].append(line.strip())
    return headers


def compiled_inputs(lines):
    """The objects and precompiled headers among `ninja -t inputs` lines: a
    source built on a precompiled header records only the headers it reads
    past it, and the precompiled header's own record holds the rest."""
    return {line for line in lines if line.endswith((".o", ".gch"))}


def program_objects(ninja, build, programs):
    """What the programs are compiled from: their objects, their libraries'
    included, and the precompiled headers those objects were built on."""
    return compiled_inputs(ninja_lines(ninja, build, "inputs", *programs))


def listed(path):
    with open(path) as lines:
        return {line.strip() for line in lines if line.strip() and not line.startswith("#")}


def package_name(owner):
    return owner.split(":", 1)[0]


def relation_names(field):
    """The package names of a Depends or Provides field, every alternative's."""
    return {re.split(r"[\s(:]", name.strip(), maxsplit=1)[0]
            for group in field.split(",") for name in group.split("|") if name.strip()}


def installed_relations():
    """Each installed package's dependencies, and who provides a virtual name."""
    form = "${db:Status-Abbrev}\t${Package}\t${Provides}\t${Depends}, ${Pre-Depends}\n"
    run = subprocess.run(["dpkg-query", "-W", "-f=" + form], capture_output=True, text=True, check=True)
    return relations(run.stdout.splitlines())


def relations(lines):
    """Dependencies and providers of the installed packages among dpkg-query lines."""
    depends = {}
    providers = defaultdict(set)
    for line in lines:
        status, package, provides, needs = (line.split("\t") + ["", "", ""])[:4]
        if not status.startswith("ii"):
            continue
        depends[package] = relation_names(needs)
        for name in relation_names(provides):
            providers[name].add(package)
    return depends, providers


def closure(root, depends, providers):
    """The root package and everything it depends on, as installed."""
    seen = set()
    todo = [root]
    while todo:
        name = todo.pop()
        for package in ({name} if name in depends else set()) | providers.get(name, set()):
            if package not in seen:
                seen.add(package)
                todo.extend(depends[package])
    return seen


def owners(paths, info=DPKG_INFO):
    """The packages owning each path, matched by real path."""
    wanted = defaultdict(set)
    for path in paths:
        real = os.path.realpath(path)
        wanted[os.path.basename(real)].add(real)
    found = defaultdict(set)
    for entry in os.listdir(info):
        if not entry.endswith(".list"):
            continue
        package = package_name(entry[: -len(".list")])
        with open(os.path.join(info, entry), errors="replace") as files:
            for file in files:
                file = file.rstrip("\n")
                candidates = wanted.get(os.path.basename(file))
                if candidates and os.path.realpath(file) in candidates:
                    found[os.path.realpath(file)].add(package)
    return {path: found.get(os.path.realpath(path), set()) for path in paths}


@functools.cache
def outside(path, build, folders):
    """The real path of a header outside the folders, else none."""
    full = os.path.realpath(os.path.join(build, path))
    return None if any(full == f or full.startswith(f + os.sep) for f in folders) else full


def check(who, lists, objects, headers, build, folders, allowed, owned):
    """Problems of these objects' headers against the allowed packages."""
    first = {}
    count = defaultdict(int)
    unowned = {}
    for obj in sorted(objects):
        for header in headers.get(obj, []):
            full = outside(header, build, folders)
            if full is None:
                continue
            packages = owned[full]
            if not packages:
                unowned.setdefault(full, obj)
            elif not packages & allowed:
                package = sorted(packages)[0]
                first.setdefault(package, (full, obj))
                count[package] += 1
    problems = []
    for package, (header, obj) in sorted(first.items()):
        problems.append(f"{header} -> {package}, which {lists} does not list; {who} include it ({obj}; "
                        f"{count[package]} includes of {package}'s headers in all)")
    for header, obj in sorted(unowned.items()):
        problems.append(f"{header} -> no Debian package; {who} include it ({obj})")
    return problems


def main():
    if len(sys.argv) < 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 64
    build, source, ninja, programs = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    if not shutil.which("dpkg") or not os.path.isdir(DPKG_INFO):
        print("dpkg is absent: the headers' packages cannot be looked up here")
        return SKIP
    headers = object_headers(ninja_lines(ninja, build, "deps"))
    cli_objects = program_objects(ninja, build, programs)
    unrecorded = sorted(cli_objects - headers.keys())
    if unrecorded:
        print(f"FAIL: {len(unrecorded)} objects of {', '.join(programs)} have no dependency records "
              f"(first {unrecorded[0]}): build them before this test", file=sys.stderr)
        return 1
    folders = (os.path.realpath(build), os.path.realpath(source))
    paths = {full for obj in headers for h in headers[obj] if (full := outside(h, build, folders))}
    owned = owners(paths)

    depends, providers = installed_relations()
    compiler = closure(COMPILER_PACKAGE, depends, providers)
    cli_list = listed(os.path.join(source, "scripts", "packages-cli.txt"))
    rest_list = listed(os.path.join(source, "scripts", "packages.txt"))
    problems = check(" and ".join(programs), "scripts/packages-cli.txt", cli_objects, headers, build, folders,
                     cli_list | compiler, owned)
    problems += check("the build's objects", "scripts/packages-cli.txt or scripts/packages.txt", headers.keys(),
                      headers, build, folders, cli_list | rest_list | compiler, owned)
    problems += [f"{package} is in both scripts/packages-cli.txt and scripts/packages.txt"
                 for package in sorted(cli_list & rest_list)]
    for problem in problems:
        print("FAIL: " + problem, file=sys.stderr)
    if problems:
        return 1
    print(f"{len(paths)} headers outside the tree, of {len(headers)} objects ({len(cli_objects)} of "
          f"{', '.join(programs)}), all from listed packages")
    return 0


if __name__ == "__main__":
    sys.exit(main())
