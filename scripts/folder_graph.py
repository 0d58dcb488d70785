#!/usr/bin/env python3
"""The dependency graph between game/'s folders, from their #include lines.

Prints each folder with the folders it includes from (and how many includes), then every cycle.
Fails (exit 1) when a cycle is not one that docs/architecture.md names in a list item
"- Allowed cycle: `a` <-> `b`: reason", or when the game includes from app/ or frontend/.

  scripts/folder_graph.py [--dot]
"""
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def graph():
    edges = collections.defaultdict(collections.Counter)
    upward = []
    game = os.path.join(ROOT, 'game')
    for d, _, files in os.walk(game):
        for f in files:
            if not f.endswith(('.h', '.cpp')):
                continue
            rel = os.path.relpath(os.path.join(d, f), ROOT)
            parts = rel.split('/')
            src = parts[1] if len(parts) > 2 else '.'
            with open(os.path.join(ROOT, rel), encoding='utf-8') as fh:
                text = fh.read()
            for inc in INCLUDE.findall(text):
                p = inc.split('/')
                if p[0] in ('app', 'frontend'):
                    upward.append((rel, inc))
                if p[0] != 'game' or len(p) < 3:
                    continue
                if p[1] != src:
                    edges[src][p[1]] += 1
    return edges, upward


def cycles(edges):
    """Strongly connected components with more than one folder (Tarjan)."""
    index, low, stack, on, out = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop()
                on.discard(w)
                comp.append(w)
                if w == v:
                    break
            if len(comp) > 1:
                out.append(sorted(comp))

    for v in sorted(set(edges) | {w for e in edges.values() for w in e}):
        if v not in index:
            visit(v)
    return out


def allowed():
    with open(os.path.join(ROOT, 'docs', 'architecture.md'), encoding='utf-8') as f:
        text = f.read()
    return {tuple(sorted(m)) for m in
            re.findall(r'^- Allowed cycle: `(\w+)` <-> `(\w+)`', text, re.M)}


def main():
    edges, upward = graph()
    if '--dot' in sys.argv:
        print('digraph game {')
        for a in sorted(edges):
            for b, n in sorted(edges[a].items()):
                print('  "%s" -> "%s" [label=%d];' % (a, b, n))
        print('}')
        return 0
    for a in sorted(set(edges) | {w for e in edges.values() for w in e}):
        deps = ', '.join('%s (%d)' % (b, n) for b, n in sorted(edges.get(a, {}).items()))
        print('%-13s -> %s' % (a, deps or '-'))
    status = 0
    ok = allowed()
    for comp in cycles(edges):
        pairs = {tuple(sorted((a, b))) for a in comp for b in comp
                 if a != b and b in edges.get(a, {})}
        named = all(p in ok for p in pairs)
        print('cycle: %s%s' % (' <-> '.join(comp), '' if named else '  (not allowed)'))
        if not named:
            status = 1
    for rel, inc in upward:
        print('%s includes %s: the game sits below the app and the front end' % (rel, inc))
        status = 1
    if status == 0:
        print('folder graph: no cycle beyond the allowed ones')
    return status


if __name__ == '__main__':
    sys.exit(main())
