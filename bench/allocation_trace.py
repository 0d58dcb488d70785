#!/usr/bin/env python3
"""Turns the call stacks of `skyfold --trace-allocations N` into function names and counts the
distinct ones, most frequent first.

usage: skyfold ... --trace-allocations 200 2> trace.txt
       bench/allocation_trace.py build/app/skyfold trace.txt [--depth 8]
"""
import collections
import re
import subprocess
import sys


def main():
    args = sys.argv[1:]
    depth = 8
    if "--depth" in args:
        i = args.index("--depth")
        depth = int(args[i + 1])
        del args[i : i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    binary, trace = args
    stacks, cur = [], None
    for line in open(trace, errors="replace"):
        if line.startswith("--- allocation"):
            cur = []
            stacks.append(cur)
        elif cur is not None and "[0x" in line:
            cur.append(line.strip())
    # The executable is position independent: its load address comes from a named frame.
    syms = {}
    for l in subprocess.run(["nm", "-D", "--defined-only", binary], capture_output=True,
                            text=True).stdout.splitlines() + subprocess.run(
                                ["nm", "--defined-only", binary], capture_output=True,
                                text=True).stdout.splitlines():
        p = l.split()
        if len(p) == 3:
            syms.setdefault(p[2], int(p[0], 16))
    base = None
    frame = re.compile(r"^(.*)\((\S*?)\+0x([0-9a-f]+)\)\s*\[0x([0-9a-f]+)\]")
    for s in stacks:
        for f in s:
            m = frame.match(f)
            if m and m.group(1).endswith(binary.split("/")[-1]) and m.group(2) in syms:
                base = int(m.group(4), 16) - syms[m.group(2)] - int(m.group(3), 16)
                break
        if base is not None:
            break
    if base is None:
        sys.exit("no frame of the executable with a symbol to place it")
    addrs = set()
    for s in stacks:
        for f in s:
            m = re.search(r"\[0x([0-9a-f]+)\]", f)
            if m and binary.split("/")[-1] in f:
                addrs.add(int(m.group(1), 16))
    addrs = sorted(addrs)
    names = {}
    if addrs:
        out = subprocess.run(["addr2line", "-f", "-C", "-s", "-e", binary] +
                             [hex(a - base - 1) for a in addrs], capture_output=True,
                             text=True).stdout.splitlines()
        for i, a in enumerate(addrs):
            fn, loc = out[2 * i], out[2 * i + 1]
            fn = re.sub(r"\(.*", "", fn)
            while re.search(r"<[^<>]*>", fn):  # template arguments say little here
                fn = re.sub(r"<[^<>]*>", "", fn)
            names[a] = f"{fn} {loc}"
    counts = collections.Counter()
    skip = ("allocate", "operator new", "count()", "trace()", "__gnu_cxx", "std::")
    for s in stacks:
        chain = []
        for f in s:
            m = re.search(r"\[0x([0-9a-f]+)\]", f)
            if not m or int(m.group(1), 16) not in names:
                continue
            n = names[int(m.group(1), 16)]
            if any(n.startswith(k) or ("::" + k) in n.split(" ")[0] for k in skip):
                continue
            chain.append(n)
            if len(chain) >= depth:
                break
        counts[" <- ".join(chain)] += 1
    for chain, n in counts.most_common():
        print(f"{n:6d}  {chain}\n")


if __name__ == "__main__":
    main()
