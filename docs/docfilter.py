#!/usr/bin/env python3
"""Doxygen's view of a public header: the house writes plain // comments,
so the comment above a declaration becomes its documentation (///), a
comment after one on its line its member note (///<), and the header's
opening comment, followed by #pragma once, the file's own. A comment over
a run of one-line declarations or definitions (setfgd and getfgd, say) is the comment of
each of them, as is a comment on a line that declares several fields.
Lines are kept one for one, so line numbers stay true."""
import re
import sys

ABOVE = re.compile(r"^(\s*)//( |$)")


def aftercode(line):
    """The code and the note of a line with a comment after its code (not
    inside a string), or None."""
    quoted = False
    for i in range(len(line) - 1):
        if line[i] == '"' and (i == 0 or line[i - 1] != "\\"):
            quoted = not quoted
        elif not quoted and line.startswith("//", i):
            code = line[:i]
            if code.strip() and code.rstrip()[-1] in ";,{":
                return code, line[i + 2:].strip()
            return None
    return None


def declarations(lines, i):
    """The lines after the comment block at i, up to a blank or comment line,
    when they are two or more one-line declarations; else none."""
    while i < len(lines) and ABOVE.match(lines[i]):
        i += 1
    run = []
    while i < len(lines) and lines[i].strip() and not ABOVE.match(lines[i]) and lines[i].strip()[0] != "}":
        run.append(i)
        i += 1
    code = [re.sub(r"//.*", "", lines[j]).strip() for j in run]
    if len(run) >= 2 and all(oneline(c) for c in code):
        return run
    if len(run) == 1 and several(code[0]):
        return run
    return []


def oneline(code):
    """Whether a line is a whole declaration, or a whole inline definition."""
    return code.endswith((";", "}")) and code.count("{") == code.count("}")


def several(code):
    """Whether a line declares more than one variable (i16 x0, x1;)."""
    bare = re.sub(r"\[[^]]*\]|\{[^}]*\}", "", code)
    return bare.endswith(";") and "(" not in bare and "," in bare


def filtered(lines):
    out = list(lines)
    opening = True
    i = 0
    while i < len(lines):
        line = lines[i]
        if opening and line.strip() == "#pragma once":
            out[i] = "/// @file\n"
        elif ABOVE.match(line):
            group = [] if opening else declarations(lines, i)
            start = i
            while i < len(lines) and ABOVE.match(lines[i]):
                out[i] = ABOVE.sub(r"\1///\2", lines[i], count=1)
                i += 1
            if group:
                # The group opens on the line before the comment where it can,
                # so that the comment's first line stays its brief.
                if start > 0 and "/" not in out[start - 1]:
                    out[start - 1] = out[start - 1].rstrip("\n") + " /**@{*/\n"
                else:
                    out[start] = "/**@{*/ " + out[start].lstrip()
                out[group[-1]] = out[group[-1]].rstrip("\n") + " /**@}*/\n"
            continue
        elif aftercode(line):
            code, note = aftercode(line)
            if several(code.strip()):
                out[i] = "/**@{*/ " + code + "/**< " + note + " */ /**@}*/\n"
            else:
                out[i] = code + "///< " + note + "\n"
            opening = False
        else:
            opening = opening and not line.strip() == ""
        i += 1
    return out


with open(sys.argv[1], encoding="utf-8") as f:
    sys.stdout.write("".join(filtered(f.readlines())))
