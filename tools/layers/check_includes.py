#!/usr/bin/env python3
"""Checks every quoted #include of the tree against layers.rules.

usage: check_includes.py [--root DIR] [--rules FILE]
Prints one line per wrong include (file:line: what and why) and exits 1 if there is any.
"""
import argparse
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCE_EXT = ('.h', '.hpp', '.cpp', '.cc')


def read_rules(path):
    layers, free, vocabulary, public, areas = [], [], [], set(), []
    features = None
    with open(path, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            kind, args = words[0], words[1:]
            if kind == 'layer' and len(args) >= 2:
                layers.append((args[0], [a.rstrip('/') for a in args[1:]]))
            elif kind == 'free':
                free += [a.rstrip('/') for a in args]
            elif kind == 'features' and len(args) == 1:
                features = args[0]
            elif kind == 'areas':
                areas += [a.rstrip('/') for a in args]
            elif kind == 'vocabulary':
                vocabulary += args
            elif kind == 'public':
                public.update(args)
            else:
                sys.exit(f'{path}:{n}: cannot read rule: {line.strip()}')
    return layers, free, features, vocabulary, public, areas


def folder_of(rel, folders):
    """The longest listed folder that holds rel, or None."""
    best = None
    for folder in folders:
        if rel == folder or rel.startswith(folder + '/'):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def main():
    ap = argparse.ArgumentParser()
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument('--root', default=os.path.normpath(os.path.join(here, '..', '..')))
    ap.add_argument('--rules', default=os.path.join(here, 'layers.rules'))
    opts = ap.parse_args()
    layers, free, features, vocabulary, public, areas = read_rules(opts.rules)
    area_rank = {a: i for i, a in enumerate(areas)}
    rank = {}
    for i, (name, folders) in enumerate(layers):
        for folder in folders:
            rank[folder] = (i, name)
    layer_folders = list(rank)

    def layer_of(rel):
        folder = folder_of(rel, layer_folders)
        return rank[folder] if folder else None

    def feature_of(rel):
        # src/<area>/<feature>/...: the feature folder, or the area for files directly in it.
        parts = rel.split('/')
        return '/'.join(parts[:3]) if len(parts) > 3 else '/'.join(parts[:2])

    problems = []
    roots = sorted({f.split('/')[0] for f in layer_folders + free})
    for top in roots:
        for dirpath, _, names in os.walk(os.path.join(opts.root, top)):
            for name in sorted(names):
                if not name.endswith(SOURCE_EXT):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), opts.root).replace(os.sep, '/')
                if folder_of(rel, free):
                    continue
                mine = layer_of(rel)
                if mine is None:
                    continue
                with open(os.path.join(opts.root, rel), encoding='utf-8', errors='replace') as f:
                    lines = f.readlines()
                for n, line in enumerate(lines, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    inc = m.group(1)
                    if '..' in inc.split('/'):
                        problems.append(f'{rel}:{n}: "{inc}": include by the path from src/, not with ..')
                        continue
                    local = os.path.normpath(os.path.join(os.path.dirname(rel), inc)).replace(os.sep, '/')
                    target = None
                    for cand in ('src/' + inc, local):
                        if os.path.isfile(os.path.join(opts.root, cand)):
                            target = cand
                            break
                    if target is None:
                        continue  # a system or generated header: not ours to rank
                    theirs = layer_of(target)
                    if theirs is None:
                        continue
                    if theirs[0] > mine[0]:
                        problems.append(f'{rel}:{n}: "{inc}": the {mine[1]} layer may not include '
                                        f'the {theirs[1]} layer above it')
                        continue
                    if features and mine[1] == features and theirs[1] == features:
                        a, b = feature_of(rel), feature_of(target)
                        if a == b:
                            continue
                        my_area, their_area = folder_of(rel, areas), folder_of(target, areas)
                        if my_area in area_rank and their_area in area_rank and \
                                area_rank[their_area] > area_rank[my_area]:
                            problems.append(f'{rel}:{n}: "{inc}": {my_area} may not include '
                                            f'{their_area}, an area after it')
                            continue
                        short = target[len('src/'):]
                        base = os.path.basename(target)
                        if short in public or any(fnmatch.fnmatch(base, g) for g in vocabulary):
                            continue
                        problems.append(f'{rel}:{n}: "{inc}": {b} is another feature; only its '
                                        f'components, events, requests, types, providers and the '
                                        f'public services in layers.rules may be included')
    for p in problems:
        print(p)
    if problems:
        print(f'{len(problems)} include(s) break the layering (rules: {opts.rules})')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
