#!/usr/bin/env python3
"""The table of components by data name (docs/components.md), from the registration lists.

Each library lists its component classes once (engine/content/components.cpp,
game/components.cpp); each class names its data name where it is declared
(SKY_COMPONENT(Class, "DATA_NAME")). This script writes the table from those two facts.

  scripts/component_table.py           writes docs/components.md
  scripts/component_table.py --check   fails when the table is out of date, or when a component
                                       class of the engine or the game is missing from its list
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LISTS = [('engine', 'engine/content/components.cpp'), ('game', 'game/components.cpp')]
DECL = re.compile(r'\bSKY_COMPONENT\(\s*([A-Za-z_]\w*)\s*,\s*"([^"]*)"\s*\)')
ENTRY = re.compile(r'ComponentRegistry::add<([A-Za-z_][\w:]*)>\(\)')
OUT = 'docs/components.md'


def declarations(top):
    """class -> (data name, header) of every component class declared in headers below top."""
    out = {}
    for d, _, files in os.walk(os.path.join(ROOT, top)):
        for f in sorted(files):
            if not f.endswith('.h'):
                continue
            rel = os.path.relpath(os.path.join(d, f), ROOT)
            with open(os.path.join(ROOT, rel), encoding='utf-8') as fh:
                code = re.sub(r'//[^\n]*', '', fh.read())  # examples in comments are no classes
                for m in DECL.finditer(code):
                    out[m.group(1)] = (m.group(2), rel)
    return out


def table():
    rows, problems = [], []
    for top, list_rel in LISTS:
        declared = declarations(top)
        with open(os.path.join(ROOT, list_rel), encoding='utf-8') as f:
            listed = [c.split('::')[-1] for c in ENTRY.findall(f.read())]
        for cls in listed:
            if cls not in declared:
                problems.append('%s lists %s, which no header of %s/ declares' % (list_rel, cls, top))
                continue
            data, header = declared[cls]
            rows.append((data, cls, header))
        for cls in sorted(set(declared) - set(listed)):
            problems.append('%s (%s) is not in %s: add it to the list'
                            % (cls, declared[cls][1], list_rel))
    names = [r[0] for r in rows]
    for n in sorted({n for n in names if names.count(n) > 1}):
        problems.append('data name "%s" is registered twice' % n)
    rows.sort(key=lambda r: (r[0].lower(), r[0]))
    text = ['# Components by data name', '',
            'Every component class by the name scenes, saves and dumps write for it (its data name),',
            'with its C++ class and header. Written by `scripts/component_table.py` from the',
            'registration lists (`engine/content/components.cpp`, `game/components.cpp`) and the',
            '`SKY_COMPONENT(Class, "DATA_NAME")` line of each class; the test command checks it.', '',
            '| data name | C++ class | header |', '|---|---|---|']
    text += ['| `%s` | `%s` | %s |' % r for r in rows]
    return '\n'.join(text) + '\n', problems


def main():
    text, problems = table()
    path = os.path.join(ROOT, OUT)
    if '--check' in sys.argv:
        try:
            with open(path, encoding='utf-8') as f:
                current = f.read()
        except FileNotFoundError:
            current = ''
        if current != text:
            problems.append('%s is out of date: run scripts/component_table.py' % OUT)
        for p in problems:
            print('components: ' + p)
        if not problems:
            print('components: %s matches the registration lists' % OUT)
        return 1 if problems else 0
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)
    for p in problems:
        print('components: ' + p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
