#!/usr/bin/env python3
"""Writes the corrupt-input corpora of the reliability suite (run from anywhere; deterministic).

Files whose names hold "found-" are inputs that fuzzing found to crash an earlier build; they are
kept as they are.

corpus/saves       save files: broken, foreign, hostile and a few whole profiles
corpus/content     content files: mutations of small valid files and hostile constructs
corpus/recordings  recordings: broken, hostile and valid ones

A save or recording named "ok-..." must be read, "bad-..." must be refused, "any-..." may go
either way; a content file named "whole-..." must load without an error, one named "limit-..."
runs into a limit of the format on purpose (slow: not a fuzz seed).

The regression tests feed every file to the game; the fuzz targets start from them. Inputs that
must be large to matter (a 10 MB save, objects nested 20,000 deep) are made by the tests at run
time instead of being stored.
"""
import json
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus")
rng = random.Random(14)

STAGES = 120
MARKER = 1397446982


def profile(**changes):
    rec = {"PHO": MARKER, "coin": 561.5, "TOTAL_SCORE": 269}
    for k in range(1, 12):
        rec["PP%02d_LV" % k] = 2 if k == 2 else 0
    for k in range(1, 12):
        rec["MINI_PP%02d_LV" % k] = 0
    rec.update({"PP_NUMBER": 0, "MINI_PP_NUMBER": 0, "ST_NUMBER_d": "A_STAGE_3", "FINAL_ST_NUM": 0,
                "FINAL_NUM": 2, "PP_ENERGY": 0.0})
    for hard in ("", "H_"):
        for k in range(1, 5):
            rec["%sST_CLEAR_%d_NUMBER" % (hard, k)] = [1 if n in (1, 2) else 0 for n in range(STAGES)]
    rec.update({"STAR_TOTAL": 5, "LANGUAGE": 1, "Stage_difficulty": 0})
    rec.update(changes)
    return rec


def dump(value):
    return json.dumps(value, separators=(",", ":"), ensure_ascii=False)


def reset(name):
    """Empties a corpus folder, keeping the inputs that fuzzing found ("...found-...")."""
    path = os.path.join(OUT, name)
    os.makedirs(path, exist_ok=True)
    for f in os.listdir(path):
        if "found-" not in f:
            os.remove(os.path.join(path, f))
    return path


def write(folder, name, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(os.path.join(folder, name), mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def saves():
    d = reset("saves")
    base = dump(profile())
    write(d, "ok-whole-profile.json", base)
    write(d, "ok-whole-52-entry-arrays.json", dump(profile(**{
        "%sST_CLEAR_%d_NUMBER" % (h, k): [0] * 52 for h in ("", "H_") for k in range(1, 5)})))
    write(d, "ok-whole-extra-keys.json", dump(dict(profile(), NEW_FIELD={"a": [1, 2]}, other="x")))
    for cut in (0, 1, 2, 10, 100, 500, 1000, 1500, 2000, len(base) - 2, len(base) - 1):
        write(d, "bad-truncated-%04d.json" % cut, base[:cut])
    write(d, "bad-not-json-garbage.bin", b"garbage \x01\xff\xfe\x00")
    write(d, "bad-not-json-nul-inside.json", base[:40] + "\x00" + base[40:])
    write(d, "bad-not-json-two-objects.json", base + base)
    write(d, "bad-not-json-trailing-comma.json", base[:-1] + ",}")
    write(d, "bad-utf16.json", base.encode("utf-16"))
    write(d, "ok-bom-utf8.json", b"\xef\xbb\xbf" + base.encode())
    for name, text in {"array": "[1,2,3]", "string": '"save"', "number": "42", "null": "null",
                       "true": "true", "empty-object": "{}", "whitespace": " \n\t "}.items():
        write(d, "bad-not-an-object-%s.json" % name, text)
    write(d, "bad-foreign-editor-settings.json", dump({"window": {"width": 800}, "recent": ["a.txt"]}))
    write(d, "bad-foreign-other-game.json", dump({"PHO": 1, "coin": 99999, "TOTAL_SCORE": 5}))
    write(d, "bad-pho-missing.json", dump({k: v for k, v in profile().items() if k != "PHO"}))
    write(d, "bad-pho-off-by-one.json", dump(profile(PHO=MARKER + 1)))
    write(d, "bad-pho-text.json", dump(profile(PHO="SKYF")))
    write(d, "bad-pho-null.json", dump(profile(PHO=None)))
    write(d, "bad-pho-huge.json", dump(profile(PHO=2 ** 40 + MARKER)))
    # Counters at and past the ends of their range.
    write(d, "ok-counter-star-total-max.json", dump(profile(STAR_TOTAL=2147483647)))
    write(d, "ok-counter-star-total-negative.json", dump(profile(STAR_TOTAL=-2147483648)))
    write(d, "ok-counter-total-score-max.json", dump(profile(TOTAL_SCORE=2147483647)))
    write(d, "ok-counter-final-num-max.json", dump(profile(FINAL_NUM=2147483647, FINAL_ST_NUM=-5)))
    write(d, "ok-counter-coin-negative.json", dump(profile(coin=-5)))
    write(d, "ok-counter-coin-float-max.json", dump(profile(coin=3.4028234663852886e38)))
    write(d, "ok-counter-coin-past-float.json", dump(profile(coin=1e300)))
    write(d, "ok-counter-levels-huge.json", dump(profile(PP01_LV=2147483647, MINI_PP03_LV=-7)))
    write(d, "bad-number-overflow.json", base.replace('"coin":561.5', '"coin":1e400'))
    write(d, "ok-number-underflow.json", base.replace('"coin":561.5', '"coin":1e-400'))
    write(d, "ok-number-u64.json", base.replace('"TOTAL_SCORE":269', '"TOTAL_SCORE":18446744073709551615'))
    write(d, "ok-wrong-kinds.json", dump(profile(coin="lots", ST_NUMBER_d=5, ST_CLEAR_1_NUMBER=7,
                                              PP02_LV=None, FINAL_NUM=[1])))
    write(d, "ok-array-entries-wrong.json", dump(profile(ST_CLEAR_2_NUMBER=["a", None, {}, 1e300, -1])))
    write(d, "ok-array-too-long.json", dump(profile(H_ST_CLEAR_4_NUMBER=[1] * 5000)))
    write(d, "bad-deep-unknown-key.json", base[:-1] + ',"deep":' + "[" * 200 + "]" * 200 + "}")
    write(d, "bad-deep-top.json", "[" * 5000)
    write(d, "ok-duplicate-keys.json", base[:-1] + ',"coin":7}')
    write(d, "bad-invalid-utf8-text.json", base.encode().replace(b"A_STAGE_3", b"A_\xff\xfe"))
    write(d, "ok-long-stage-name.json", dump(profile(ST_NUMBER_d="A_STAGE_" + "9" * 5000)))
    for i in range(6):
        b = bytearray(base.encode())
        for _ in range(1 + i):
            at = rng.randrange(len(b))
            b[at] = rng.choice(b'{}[]":,0123456789-.eE\\ ')
        write(d, "any-flipped-%d.json" % i, bytes(b))


SCENE = {
    "scene": "FUZZ",
    "vars": {"n": 3, "name": "ROW"},
    "objects": [
        {"name": "ROOT", "id": "root", "position": [0, 1, 2], "euler": [0, 90, 0], "scale": 2,
         "components": {"MeshRenderer": {"mesh": "box", "color": "#ff8000"},
                        "BoxCollider": {"size": [1, 2, 3]}},
         "children": [
             {"repeat": {"var": "i", "count": "${n}"},
              "object": {"name": "${name}_${i}", "position": ["${i * 1.5}", 0, 0],
                         "components": {"TextMesh": {"text": "${'row ' + i}",
                                                     "characterSize": "${0.2 + i / 10}"}}}},
             {"template": "LABEL", "name": "COPY", "overrides": {"PLATE": {"active": False}}},
             {"name": "HIDDEN", "if": "${n > 5}", "active": False}]}]}

TABLE = {
    "scenes": {"name": "T_${k}", "var": "k", "from": 1, "to": 3},
    "objects": [
        {"name": "A_${k}", "tag": "ITEM", "layer": 3,
         "components": {"SpriteRenderer": {"size": [1, 1], "color": [1, 1, 1, 0.5]}}},
        {"repeat": {"each": [{"x": 1}, {"x": -2.5}]},
         "object": {"name": "E_${i}", "position": ["${x}", "${k}", 0], "rotation": [0, 0, 0, 1]}},
        {"repeat": {"columns": ["a", "b"], "rows": [[1, "p"], [2, "q"]]},
         "objects": [{"name": "R_${b}", "scale": [1, "${a}", 1]}]}]}

TEMPLATES = {
    "vars": {"size": 0.5},
    "templates": [
        {"name": "T_ONE", "components": {"TextMesh": {"text": "one", "characterSize": "${size}"}},
         "children": [{"template": "PART", "name": "BODY"}]},
        {"name": "T_TWO", "templateName": "T_TWO_ALIAS", "children": [{"name": "KID"}]}]}


def leaves(value, path=()):
    if isinstance(value, dict):
        for k, v in value.items():
            yield from leaves(v, path + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            yield from leaves(v, path + (i,))
    yield path


def replaced(doc, path, new):
    doc = json.loads(json.dumps(doc))
    if not path:
        return new
    at = doc
    for p in path[:-1]:
        at = at[p]
    at[path[-1]] = new
    return doc


HOSTILE_VALUES = [None, True, "x", -1, 0, 1.5, 1e308, -1e308, 1e39, 2147483648, -2147483649,
                  9.3e18, [], {}, [[[]]], "${", "${1/0}", "${nope}", "$${y}", "${1e308 * 10}",
                  "${0 % 0}", "${'a' + 1}", "${floor()}", "#zz", "#12345678", "\u0000", "\u00e9\u4e2d"]


def content():
    d = reset("content")
    bases = {"scene": SCENE, "table": TABLE, "templates": TEMPLATES}
    for name, doc in bases.items():
        text = json.dumps(doc, indent=1)
        write(d, "whole-%s.json" % name, text)
        for k in range(40):
            cut = rng.randrange(len(text))
            write(d, "%s-truncated-%02d.json" % (name, k), text[:cut])
        for k in range(30):
            b = list(text)
            at = rng.randrange(len(b))
            op = k % 3
            if op == 0:
                del b[at]
            elif op == 1:
                b.insert(at, b[at])
            else:
                b[at] = rng.choice('{}[]":,0-.e$')
            write(d, "%s-byte-%02d.json" % (name, k), "".join(b))
        paths = [p for p in leaves(doc) if p]
        for k in range(40):
            path = rng.choice(paths)
            value = rng.choice(HOSTILE_VALUES)
            write(d, "%s-value-%02d.json" % (name, k), json.dumps(replaced(doc, path, value)))
    one = lambda objects: json.dumps({"scene": "H", "objects": objects})
    obj = lambda **kw: dict({"name": "A"}, **kw)
    hostile = {
        "number-overflow": '{"scene": "H", "objects": [{"name": "A", "position": [1e400, 0, 0]}]}',
        "number-overflow-in-vars": '{"scene": "H", "vars": {"v": -1e400}, "objects": []}',
        "float-field-too-large": one([obj(components={"TextMesh": {"characterSize": 1e300}})]),
        "position-too-large": one([obj(position=[1e300, 0, 0])]),
        "scale-too-large": one([obj(scale=1e300)]),
        "int-field-too-large": one([obj(components={"TextMesh": {"alignment": 9007199254740993}})]),
        "expression-deep": one([obj(components={"TextMesh": {"text": "${" + "(" * 300 + "1" + ")" * 300 + "}"}})]),
        "expression-deep-unary": one([obj(components={"TextMesh": {"text": "${" + "-" * 300 + "1}"}})]),
        "expression-deep-ternary": one([obj(components={"TextMesh": {"text": "${" + "1 ? " * 300 + "1" + " : 0" * 300 + "}"}})]),
        "expression-inf": one([obj(position=["${1e308 * 10}", 0, 0])]),
        "expression-nan": one([obj(position=["${1e308 * 10 - 1e308 * 10}", 0, 0])]),
        "children-deep": one([json.loads('{"name":"a","children":[' * 100 + '{"name":"z"}' + "]}" * 100)]),
        "json-deep-value": one([obj(components={"TextMesh": {"text": json.loads("[" * 150 + "]" * 150)}})]),
        "repeats-nested": one([{"repeat": 1000, "objects": [{"repeat": 1000, "objects": [
            {"repeat": 1000, "object": {"name": "X"}}]}]}]),
        "repeat-count-huge": one([{"repeat": 1e9, "object": {"name": "X"}}]),
        "repeat-count-negative": one([{"repeat": -1, "object": {"name": "X"}}]),
        "repeat-from-huge": one([{"repeat": {"from": 1e300, "count": 2}, "object": {"name": "X${i}"}}]),
        "repeat-to-huge": one([{"repeat": {"to": 1e300}, "object": {"name": "X"}}]),
        "repeat-step-zero": one([{"repeat": {"from": 0, "to": 5, "step": 0}, "object": {"name": "X"}}]),
        "repeat-step-tiny": one([{"repeat": {"from": 0, "to": 1, "step": 1e-300}, "object": {"name": "X"}}]),
        "text-doubling": json.dumps({"scene": "H", "vars": dict(
            [("v0", "xxxxxxxxxxxxxxxx")] + [("v%d" % k, "${v%d}${v%d}" % (k - 1, k - 1)) for k in range(1, 40)]),
            "objects": []}),
        "text-doubling-plus": json.dumps({"scene": "H", "vars": dict(
            [("v0", "xxxxxxxxxxxxxxxx")] + [("v%d" % k, "${v%d + v%d}" % (k - 1, k - 1)) for k in range(1, 40)]),
            "objects": []}),
        "template-bomb": json.dumps({"templates": [{"name": "B0", "children": [{"repeat": 400, "object": {"name": "P"}}]}] + [
            {"name": "B%d" % k, "children": [{"repeat": 400, "object": {"template": "B%d" % (k - 1), "name": "C"}}]}
            for k in range(1, 6)]}),
        "template-deep-chain": json.dumps({"templates": [{"name": "D0", "children": [{"name": "a", "children": [{"name": "b"}]}]}] + [
            {"name": "D%d" % k, "children": [{"name": "x", "children": [{"template": "D%d" % (k - 1)}]}]}
            for k in range(1, 60)]}),
        "template-self": json.dumps({"templates": [{"name": "S", "children": [{"template": "S"}]}]}),
        "template-cycle": json.dumps({"templates": [{"name": "S1", "children": [{"template": "S2"}]},
                                                    {"name": "S2", "children": [{"template": "S1"}]}]}),
        "unknown-template": one([{"template": "NOPE"}]),
        "template-not-string": one([{"template": 5}]),
        "copy-of-catalogue-overrides-missing": one([{"template": "LABEL", "overrides": {"NOPE": {}}}]),
        "duplicate-ids": one([obj(id="x"), {"name": "B", "id": "x"}]),
        "duplicate-keys": '{"scene": "H", "scene": "H2", "objects": []}',
        "empty": "",
        "bom": "\ufeff" + json.dumps(SCENE),
        "both-kinds": json.dumps({"scene": "H", "templates": [], "objects": []}),
        "objects-not-list": json.dumps({"scene": "H", "objects": {"name": "A"}}),
        "scene-name-number": json.dumps({"scene": 5, "objects": []}),
        "scenes-table-bad": json.dumps({"scenes": {"name": "${k}", "var": "k", "count": "lots"}, "objects": []}),
        "scenes-table-huge": json.dumps({"scenes": {"name": "S${k}", "var": "k", "count": 99999999}, "objects": []}),
        "name-expression-object": one([{"name": "${[1]}"}]),
        "key-expression": one([obj(components={"${'Text' + 'Mesh'}": {"text": "k"}})]),
        "layer-out-of-range": one([obj(layer=99)]),
        "rotation-zero": one([obj(rotation=[0, 0, 0, 0])]),
        "colour-garbage": one([obj(components={"MeshRenderer": {"color": "#GGGGGG"}})]),
        "components-list": one([obj(components=["TextMesh"])]),
        "enabled-flag-wrong": one([obj(components={"TextMesh": {"$enabled": "yes"}})]),
        "long-name": one([obj(name="N" * 5000)]),
        "unicode-names": one([obj(name="\u4e2d\u6587/\u0000/..")]),
        "reference-escape": one([obj(components={"LineRenderer": {"points": "../../../x"}})]),
    }
    # Inputs that run into a limit of the format on purpose cost seconds each; they are
    # regression fixtures, not fuzz seeds (the fuzz run leaves out "limit-..." files).
    slow = ("repeats-nested", "template-bomb", "text-doubling", "text-doubling-plus")
    for name, text in hostile.items():
        write(d, "%s-%s.json" % ("limit" if name in slow else "hostile", name), text)


def recordings():
    d = reset("recordings")
    rec = {"scene": "A_STAGE_1", "hard": False, "seed": 7, "profile": dump(profile()),
           "finalHash": "7215147512592931658",
           "frames": [[90, 0, 292.0, 420.0, 0], [30, 1, 300.5, 400.25, 0], [5, 1, 310.0, 390.0, 1],
                      [1, 0, 0.0, 0.0, 0]]}
    text = dump(rec)
    write(d, "ok-whole.json", text)
    write(d, "ok-whole-no-profile.json", dump({k: v for k, v in rec.items() if k != "profile"}))
    for cut in (0, 1, 20, 100, len(text) // 2, len(text) - 20, len(text) - 1):
        write(d, "bad-truncated-%04d.json" % cut, text[:cut])
    variants = {
        "claims-1e8-frames": {"frames": [[100000000, 0, 0.0, 0.0, 0]]},
        "claims-many-runs": {"frames": [[3000000, 0, 0.0, 0.0, 0]] * 20},
        "count-negative": {"frames": [[-5, 0, 0.0, 0.0, 0]]},
        "count-fraction": {"frames": [[2.5, 0, 0.0, 0.0, 0]]},
        "count-text": {"frames": [["9", 0, 0.0, 0.0, 0]]},
        "position-too-large": {"frames": [[1, 1, 1e300, 0.0, 0]]},
        "position-text": {"frames": [[1, 1, "x", 0.0, 0]]},
        "keys-too-large": {"frames": [[1, 1, 0.0, 0.0, 300]]},
        "pressed-huge": {"frames": [[1, 2 ** 40, 0.0, 0.0, 0]]},
        "run-short": {"frames": [[1, 1, 0.0]]},
        "run-object": {"frames": [{"count": 1}]},
        "frames-object": {"frames": {"a": 1}},
        "frames-number": {"frames": 5},
        "hash-not-number": {"finalHash": "abc"},
        "hash-too-large": {"finalHash": "99999999999999999999999"},
        "hash-number": {"finalHash": 5},
        "seed-negative": {"seed": -1},
        "seed-text": {"seed": "7"},
        "hard-number": {"hard": 1},
        "scene-missing": {"scene": None},
        "profile-not-text": {"profile": {"PHO": MARKER}},
        "profile-garbage": {"profile": "garbage"},
    }
    for name, change in variants.items():
        r = dict(rec)
        r.update(change)
        r = {k: v for k, v in r.items() if v is not None}
        kind = "any" if name == "profile-garbage" else "bad"
        write(d, "%s-%s.json" % (kind, name), dump(r))
    write(d, "bad-not-an-object.json", "[1,2]")
    write(d, "bad-deep.json", "[" * 3000)
    write(d, "bad-number-overflow.json", text.replace('"seed":7', '"seed":1e400'))
    write(d, "bad-garbage.bin", bytes(range(256)))


if __name__ == "__main__":
    saves()
    content()
    recordings()
    for sub in ("saves", "content", "recordings"):
        print(sub, len(os.listdir(os.path.join(OUT, sub))))
