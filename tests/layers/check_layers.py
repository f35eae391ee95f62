#!/usr/bin/env python3
"""Lists the includes between the folders of src/ and fails on one that runs upward.

The folders form layers: text/ at the bottom, then shell/, then roster/ and allocation/ (side
by side: neither includes the other), then output/, then run/. A file may include headers of
its own folder and of the folders below it. Usage: check_layers.py [SOURCE_ROOT]; the root is
the repository's src/ folder by default. Prints the graph (one line per folder pair with the
number of includes) and every upward include with its file and line; exits 1 when there is one.
"""

import pathlib
import re
import sys

# The layer of each folder: a folder may include only folders of a lower layer.
LAYERS = {"text": 0, "shell": 1, "roster": 2, "allocation": 2, "output": 3, "run": 4}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([a-z_]+)/([^"]+)"')


def main() -> int:
    default_root = pathlib.Path(__file__).resolve().parents[2] / "src"
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else default_root
    edges: dict[tuple[str, str], int] = {}
    upward = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        folder = relative.split("/")[0]
        if folder not in LAYERS:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or match.group(1) not in LAYERS or match.group(1) == folder:
                continue
            target = match.group(1)
            edges[(folder, target)] = edges.get((folder, target), 0) + 1
            if LAYERS[target] < LAYERS[folder]:
                continue
            header = f"{target}/{match.group(2)}"
            place = f"{relative}:{number}: includes {header}"
            upward.append(place)

    print("Includes between folders (from -> to: count):")
    for (source, target), count in sorted(edges.items(), key=lambda e: (LAYERS[e[0][0]], e[0])):
        mark = "" if LAYERS[target] < LAYERS[source] else "  UPWARD"
        print(f"  {source} -> {target}: {count}{mark}")
    for place in upward:
        print(f"upward include: {place}")
    if not edges:
        print(f"no includes found under {root}", file=sys.stderr)
        return 1
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
