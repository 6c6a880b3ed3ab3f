#!/usr/bin/python3
"""Derives the application's own faces from the Inter and JetBrains Mono fonts
that Debian packages (fonts-inter, fonts-inter-variable, fonts-jetbrains-mono),
at build time, into one folder that the build compiles into the resources.

- "Velmora Text": the static Inter faces under a name of our own, so that an
  installed Inter (the variable one, say) can never win over the copy.
- "Velmora Tabular": the same faces with the tabular digits of their `tnum`
  feature written into the character map (Qt 6.4 cannot turn features on).
- "Velmora Brand": the variable Inter fixed at weights 750 and 350, the two
  weights the brand's words are set in; other weights take the nearer face.
- JetBrains Mono, copied as it is, for the monospaced text.

No Inter face keeps the contextual lookup that draws an "x" between digits as a
multiplication sign: the views show names, paths and commands, whose "8x1"
must read as it is written.

Usage: derive-fonts.py <output folder> <Inter folder> <variable Inter file> <JetBrains Mono folder>
"""

import os
import shutil
import sys

from fontTools.ttLib import TTFont
from fontTools.varLib import instancer

STATIC_WEIGHTS = ["Regular", "Medium", "SemiBold", "Bold"]
BRAND_WEIGHTS = [350, 750]
MONO_WEIGHTS = ["Regular", "Medium", "Bold"]
DIGITS = "0123456789"


def rename(font, family, postscript_family):
    """Puts our family name wherever the font names Inter."""
    for record in font["name"].names:
        if record.nameID in (1, 3, 4, 16, 18, 21):
            record.string = record.toUnicode().replace("Inter", family)
        elif record.nameID == 6:
            record.string = record.toUnicode().replace("Inter", postscript_family)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [name.replace("Inter", postscript_family) for name in cff.fontNames]
        top = cff.topDictIndex[0]
        for key in ("FamilyName", "FullName"):
            if hasattr(top, key):
                setattr(top, key, getattr(top, key).replace("Inter", family))


def tabular_digits(font):
    """The glyph of each digit under the font's `tnum` single substitutions."""
    gsub = font["GSUB"].table
    lookups = set()
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag == "tnum":
            lookups.update(record.Feature.LookupListIndex)
    mapping = {}
    for index in sorted(lookups):
        lookup = gsub.LookupList.Lookup[index]
        for table in lookup.SubTable:
            if lookup.LookupType == 7:
                table = table.ExtSubTable
            mapping.update(getattr(table, "mapping", {}) or {})
    cmap = font.getBestCmap()
    result = {}
    for digit in DIGITS:
        glyph = cmap.get(ord(digit))
        if glyph is None or glyph not in mapping:
            raise SystemExit(f"derive-fonts: the Inter face has no tabular form of '{digit}'")
        result[ord(digit)] = mapping[glyph]
    return result


def single_mappings(lookup):
    """The glyph-to-glyph mapping of a lookup's single substitutions."""
    mapping = {}
    for table in lookup.SubTable:
        if lookup.LookupType == 7:
            table = table.ExtSubTable
        mapping.update(getattr(table, "mapping", {}) or {})
    return mapping


def called_lookups(lookup):
    """The lookups a contextual lookup applies, by index."""
    called = set()
    for table in lookup.SubTable:
        if lookup.LookupType == 7:
            table = table.ExtSubTable
        for record in getattr(table, "SubstLookupRecord", None) or []:
            called.add(record.LookupListIndex)
        for name in ("SubRuleSet", "SubClassSet", "ChainSubRuleSet", "ChainSubClassSet"):
            for rule_set in getattr(table, name, None) or []:
                for rule in (getattr(rule_set, "SubRule", None) or getattr(rule_set, "SubClassRule", None)
                             or getattr(rule_set, "ChainSubRule", None) or getattr(rule_set, "ChainSubClassRule", None)
                             or []):
                    for record in rule.SubstLookupRecord:
                        called.add(record.LookupListIndex)
    return called


def keep_x_between_digits(font):
    """Takes out of `calt` each lookup that turns the letter x into a multiplication sign."""
    if "GSUB" not in font:
        return
    gsub = font["GSUB"].table
    cmap = font.getBestCmap()
    letter, times = cmap.get(ord("x")), cmap.get(0xD7)
    if letter is None or times is None:
        return
    lookups = gsub.LookupList.Lookup
    to_times = {index for index, lookup in enumerate(lookups)
                if single_mappings(lookup).get(letter, "").split(".")[0] == times}
    for record in gsub.FeatureList.FeatureRecord:
        if record.FeatureTag != "calt":
            continue
        kept = [index for index in record.Feature.LookupListIndex
                if index not in to_times and not (called_lookups(lookups[index]) & to_times)]
        record.Feature.LookupListIndex = kept
        record.Feature.LookupCount = len(kept)


def write_tabular(font):
    digits = tabular_digits(font)
    for table in font["cmap"].tables:
        if table.isUnicode():
            for code, glyph in digits.items():
                if code in table.cmap:
                    table.cmap[code] = glyph


def brand_instance(variable_path, weight):
    font = TTFont(variable_path)
    axes = {axis.axisTag for axis in font["fvar"].axes}
    if "wght" not in axes:
        raise SystemExit(f"derive-fonts: {variable_path} has no weight axis")
    font = instancer.instantiateVariableFont(font, {"wght": weight})
    keep_x_between_digits(font)
    for tag in ("DSIG", "STAT"):
        if tag in font:
            del font[tag]
    font["OS/2"].usWeightClass = weight
    name = font["name"]
    for record in list(name.names):
        if record.nameID in (16, 17, 25) or record.nameID >= 256:
            name.removeNames(nameID=record.nameID)
    style = f"W{weight}"
    for platform in ((3, 1, 0x409), (1, 0, 0)):
        name.setName("Velmora Brand", 1, *platform)
        name.setName(style, 2, *platform)
        name.setName(f"Velmora Brand {style}", 3, *platform)
        name.setName(f"Velmora Brand {style}", 4, *platform)
        name.setName(f"VelmoraBrand-{style}", 6, *platform)
    # Bold in the style bits only for the heavy face, so that matching by
    # weight, not by the bold flag, picks between the two.
    font["OS/2"].fsSelection = (font["OS/2"].fsSelection & ~0b1100001) | (0b100000 if weight >= 700 else 0b1000000)
    font["head"].macStyle = 1 if weight >= 700 else 0
    return font


def main(argv):
    if len(argv) != 5:
        print(__doc__, file=sys.stderr)
        return 64
    output, inter_folder, variable_path, mono_folder = argv[1:]
    os.makedirs(output, exist_ok=True)
    for weight in STATIC_WEIGHTS:
        source = os.path.join(inter_folder, f"Inter-{weight}.otf")
        text = TTFont(source)
        keep_x_between_digits(text)
        rename(text, "Velmora Text", "VelmoraText")
        text.save(os.path.join(output, f"VelmoraText-{weight}.otf"))
        tabular = TTFont(source)
        keep_x_between_digits(tabular)
        write_tabular(tabular)
        rename(tabular, "Velmora Tabular", "VelmoraTabular")
        tabular.save(os.path.join(output, f"VelmoraTabular-{weight}.otf"))
    for weight in BRAND_WEIGHTS:
        brand_instance(variable_path, weight).save(os.path.join(output, f"VelmoraBrand-W{weight}.ttf"))
    for weight in MONO_WEIGHTS:
        shutil.copyfile(os.path.join(mono_folder, f"JetBrainsMono-{weight}.ttf"),
                        os.path.join(output, f"JetBrainsMono-{weight}.ttf"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
