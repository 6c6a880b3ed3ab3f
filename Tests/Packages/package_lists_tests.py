#!/usr/bin/env python3
"""The package-list check's own parts on fixtures: reading ninja's dependency
records, Debian's relation fields and the compiler's dependency closure,
finding a header's package by real path (a folder reached through a symlink,
as /lib is /usr/lib), and the problems it reports."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import package_lists  # noqa: E402


class DependencyRecords(unittest.TestCase):
    def test_each_object_keeps_its_headers_in_order(self):
        lines = [
            "Sources/a.cpp.o: #deps 3, deps mtime 17 (VALID)",
            "    ../../Sources/a.cpp",
            "    /usr/include/toml++/toml.h",
            "    /usr/include/c++/12/vector",
            "",
            "Sources/b.cpp.o: #deps 1, deps mtime 18 (STALE)",
            "    /usr/include/fmt/core.h",
            "",
            "Sources/empty.cpp.o: #deps 0, deps mtime 19 (VALID)",
            "",
        ]
        self.assertEqual(package_lists.object_headers(lines), {
            "Sources/a.cpp.o": ["../../Sources/a.cpp", "/usr/include/toml++/toml.h", "/usr/include/c++/12/vector"],
            "Sources/b.cpp.o": ["/usr/include/fmt/core.h"],
            "Sources/empty.cpp.o": [],
        })

    def test_a_programs_precompiled_headers_count_with_its_objects(self):
        lines = [
            "/work/Sources/VelmoraCore/Scan/Walk.cpp",
            "Sources/CMakeFiles/VelmoraCore.dir/cmake_pch.hxx",
            "Sources/CMakeFiles/VelmoraCore.dir/cmake_pch.hxx.gch",
            "Sources/CMakeFiles/VelmoraCore.dir/VelmoraCore/Scan/Walk.cpp.o",
            "Sources/libVelmoraCore.a",
            "/usr/lib/x86_64-linux-gnu/libfmt.so",
        ]
        self.assertEqual(package_lists.compiled_inputs(lines), {
            "Sources/CMakeFiles/VelmoraCore.dir/cmake_pch.hxx.gch",
            "Sources/CMakeFiles/VelmoraCore.dir/VelmoraCore/Scan/Walk.cpp.o",
        })


class Relations(unittest.TestCase):
    def test_fields_give_every_alternatives_name(self):
        cases = [
            ("libc6 (>= 2.34), libgcc-s1 | libgcc1", {"libc6", "libgcc-s1", "libgcc1"}),
            ("python3:any (>= 3.9~), ", {"python3"}),
            ("", set()),
            ("libstdc++-12-dev (= 12.2.0-14)", {"libstdc++-12-dev"}),
        ]
        for field, names in cases:
            with self.subTest(field=field):
                self.assertEqual(package_lists.relation_names(field), names)

    def test_closure_follows_installed_packages_and_virtual_names(self):
        lines = [
            "ii \tg++\t\tg++-12 (>= 12), , ",
            "ii \tg++-12\t\tlibstdc++-12-dev (= 12), c-compiler | gcc-12, ",
            "ii \tlibstdc++-12-dev\t\tlibc6-dev | libc-dev, ",
            "ii \tlibc6-dev\tlibc-dev\tlinux-libc-dev, ",
            "ii \tlinux-libc-dev\t\t, ",
            "ii \tgcc-12\tc-compiler\t, ",
            "rc \tlibold-dev\t\t, ",
            "ii \tlibtomlplusplus-dev\t\t, ",
        ]
        depends, providers = package_lists.relations(lines)
        self.assertNotIn("libold-dev", depends)
        self.assertEqual(package_lists.closure("g++", depends, providers),
                         {"g++", "g++-12", "libstdc++-12-dev", "libc6-dev", "linux-libc-dev", "gcc-12"})


class Owners(unittest.TestCase):
    def test_a_header_finds_its_package_through_a_symlinked_folder(self):
        with tempfile.TemporaryDirectory() as work:
            real = os.path.join(work, "usr", "lib", "include")
            os.makedirs(real)
            os.symlink(os.path.join(work, "usr", "lib"), os.path.join(work, "lib"))
            for name in ("shipped.h", "unowned.h"):
                open(os.path.join(real, name), "w").close()
            info = os.path.join(work, "info")
            os.makedirs(info)
            with open(os.path.join(info, "libshipped-dev:amd64.list"), "w") as listing:
                listing.write(f"/.\n{work}/lib\n{work}/lib/include\n{work}/lib/include/shipped.h\n")
            through_usr = os.path.join(real, "shipped.h")
            through_lib = os.path.join(work, "lib", "include", "shipped.h")
            unowned = os.path.join(real, "unowned.h")
            owned = package_lists.owners({through_usr, through_lib, unowned}, info)
            self.assertEqual(owned[through_usr], {"libshipped-dev"})
            self.assertEqual(owned[through_lib], {"libshipped-dev"})
            self.assertEqual(owned[unowned], set())


class Problems(unittest.TestCase):
    def test_headers_outside_the_tree_need_a_listed_package(self):
        with tempfile.TemporaryDirectory() as work:
            build = os.path.join(work, "build")
            source = os.path.join(work, "source")
            os.makedirs(os.path.join(build, "gen"))
            os.makedirs(source)
            headers = {
                "a.o": ["../source/a.cpp", "gen/moc.h", "/usr/include/toml++/toml.h", "/usr/include/toml++/impl/x.h",
                        "/usr/include/c++/12/vector"],
                "b.o": ["/usr/local/include/handmade.h", "/usr/include/fmt/core.h"],
            }
            owned = {
                "/usr/include/toml++/toml.h": {"libtomlplusplus-dev"},
                "/usr/include/toml++/impl/x.h": {"libtomlplusplus-dev"},
                "/usr/include/c++/12/vector": {"libstdc++-12-dev"},
                "/usr/local/include/handmade.h": set(),
                "/usr/include/fmt/core.h": {"libfmt-dev"},
            }
            folders = (os.path.realpath(build), os.path.realpath(source))
            problems = package_lists.check("velmora-scan", "scripts/packages-cli.txt", {"a.o", "b.o"}, headers,
                                           build, folders, {"libstdc++-12-dev", "libfmt-dev"}, owned)
            self.assertEqual(len(problems), 2, problems)
            self.assertTrue(problems[0].startswith(
                "/usr/include/toml++/toml.h -> libtomlplusplus-dev, which scripts/packages-cli.txt does not list; "
                "velmora-scan include it (a.o; 2 includes"), problems[0])
            self.assertTrue(problems[1].startswith("/usr/local/include/handmade.h -> no Debian package"), problems[1])
            # With the package listed, only the header no package owns is left.
            listed = package_lists.check("the build's objects", "both lists", {"a.o", "b.o"}, headers, build,
                                         folders, {"libstdc++-12-dev", "libfmt-dev", "libtomlplusplus-dev"}, owned)
            self.assertEqual(len(listed), 1, listed)
            self.assertTrue(listed[0].startswith("/usr/local/include/handmade.h -> no Debian package"), listed[0])


if __name__ == "__main__":
    unittest.main()
