#!/usr/bin/env python3
"""Lays the track pieces of every level into its layout template.

Each layout's plan below lists pieces to collect, gates and obstacles along z (the track runs
from z 0 to the finish at 200, x from -4 to 4). Pieces come from the templates in assets/templates
(Squeezable, Gate, Barrier, LowBar, Sweeper, Confetti) and are copied in whole, since a layout file
cannot name a template inside itself; references inside a copy are rewritten to the copy's path.
Pieces keep clear of the level's track features (gaps, hills): an item that would land on one is
moved on along the track, with the items that share its place. Running it again replaces what an
earlier run laid, and keeps everything else in the layout.

Usage: tools/levels/place_pieces.py   (from the repository root)
"""
import copy
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
TEMPLATES = os.path.join(ROOT, 'assets', 'templates')
GROUPS = ('Pickups', 'Gates', 'Hazards')
# Decorations of the first layouts that the pieces replace.
OLD = re.compile(r'^(Pieces|Gate|Obstacle)\d+$')

L, C, R = -2.2, 0.0, 2.2  # the three lanes

# (kind, x, z, extra): "row" = a line of n pieces; "plus"/"minus" = a gate of that amount;
# "barrier", "low" (fly over or lose a piece), "sweeper" (a spinning arm).
PLANS = {
    'TutorialLayout1': [('row', C, 8, 5), ('row', C, 40, 6), ('plus', L, 70, 3), ('row', R, 90, 5),
                        ('row', L, 120, 5), ('plus', R, 150, 2), ('row', C, 170, 4)],
    'TutorialLayout2': [('row', C, 12, 5), ('plus', L, 30, 3), ('row', R, 45, 5), ('low', C, 70, 0),
                        ('row', L, 90, 5), ('plus', R, 110, 2), ('minus', L, 110, 2), ('row', C, 130, 6),
                        ('barrier', R, 150, 0), ('row', L, 165, 4)],
    'Layout01': [('row', C, 12, 5), ('plus', L, 30, 3), ('minus', R, 30, 2), ('row', L, 42, 5),
                 ('barrier', L, 58, 0), ('row', R, 62, 5), ('low', C, 80, 0), ('row', C, 92, 6),
                 ('plus', R, 110, 4), ('minus', L, 110, 3), ('row', R, 122, 5), ('sweeper', C, 140, 0),
                 ('row', L, 152, 5), ('barrier', R, 168, 0), ('row', C, 178, 5)],
    'Layout02': [('row', L, 12, 5), ('row', R, 24, 5), ('plus', C, 38, 3), ('barrier', C, 52, 0),
                 ('row', R, 60, 6), ('low', C, 74, 0), ('plus', L, 94, 5), ('minus', R, 94, 3),
                 ('row', L, 104, 5), ('sweeper', C, 116, 0), ('row', R, 134, 6), ('row', C, 142, 4),
                 ('barrier', L, 166, 0), ('row', R, 170, 5), ('barrier', R, 182, 0), ('row', L, 186, 4)],
    'Layout03': [('row', C, 8, 5), ('plus', R, 34, 4), ('minus', L, 34, 2), ('row', R, 40, 6), ('barrier', R, 52, 0),
                 ('row', L, 73, 5), ('low', C, 102, 0), ('row', C, 107, 5), ('plus', L, 136, 5), ('minus', R, 136, 3),
                 ('row', L, 141, 5), ('sweeper', C, 165, 0), ('row', R, 170, 5), ('barrier', R, 182, 0), ('row', C, 188, 4)],
    'Layout04': [('row', R, 12, 5), ('plus', R, 28, 4), ('minus', L, 28, 2), ('barrier', R, 42, 0),
                 ('row', L, 48, 6), ('low', C, 62, 0), ('row', C, 72, 5), ('sweeper', C, 88, 0),
                 ('row', R, 100, 5), ('plus', L, 116, 3), ('minus', R, 116, 4), ('barrier', L, 130, 0),
                 ('row', R, 136, 6), ('low', C, 152, 0), ('row', C, 162, 5), ('sweeper', C, 178, 0)],
    'Layout05': [('row', C, 12, 6), ('low', C, 26, 0), ('plus', L, 38, 5), ('minus', R, 38, 3),
                 ('row', L, 50, 5), ('barrier', L, 64, 0), ('sweeper', C, 76, 0), ('row', R, 84, 6),
                 ('low', C, 98, 0), ('row', C, 108, 5), ('plus', R, 124, 4), ('minus', L, 124, 4),
                 ('barrier', R, 138, 0), ('row', L, 144, 5), ('sweeper', C, 158, 0), ('low', C, 172, 0),
                 ('row', C, 180, 5)],
}
PIECE_SPACING = 1.4
FEATURES = ('Gap', 'Hill')  # track parts nothing is laid on
CLEARANCE = 2.0  # units kept free before and after a feature
SPACING = 4.0    # units kept free between laid items, so each asks for its own move
LAST_Z = 194.0   # the run-up to the finish and the staircase stays free; what no longer fits is left out


def load(name):
    with open(os.path.join(TEMPLATES, name + '.json')) as f:
        return json.load(f)


def dumps(o, level=0):
    """The house style: one space per level, short lists of numbers on one line."""
    pad, inner = ' ' * level, ' ' * (level + 1)
    if isinstance(o, dict):
        if not o:
            return '{}'
        return '{\n' + ',\n'.join(f'{inner}{json.dumps(k)}: {dumps(v, level + 1)}' for k, v in o.items()) + '\n' + pad + '}'
    if isinstance(o, list):
        if all(isinstance(x, (int, float)) for x in o) and len(json.dumps(o)) < 80:
            return '[' + ', '.join(json.dumps(x) for x in o) + ']'
        if not o:
            return '[]'
        return '[\n' + ',\n'.join(inner + dumps(x, level + 1) for x in o) + '\n' + pad + ']'
    return json.dumps(o)


def rebase(node, old, new):
    """Rewrites references into the copy: "/Gate/Label:TextMesh" becomes "<new>/Label:TextMesh"."""
    if isinstance(node, dict):
        return {k: rebase(v, old, new) for k, v in node.items()}
    if isinstance(node, list):
        return [rebase(v, old, new) for v in node]
    if isinstance(node, str) and (node == old or node.startswith(old + '/') or node.startswith(old + ':')):
        return new + node[len(old):]
    return node


def instance(template, name, parent_path, position):
    piece = copy.deepcopy(load(template))
    piece = rebase(piece, '/' + piece['name'], parent_path + '/' + name)
    piece['name'] = name
    return {'name': name, 'position': position, **{k: v for k, v in piece.items() if k not in ('name', 'position')}}


def gate(name, path, x, z, amount, minus):
    g = instance('Gate', name, path, [x, 0, z])
    for c in g['components']:
        if c['type'] == 'MultiplyGate':
            c['amount'], c['signum'] = amount, 'Minus' if minus else 'Plus'
    for child in g['children']:
        if child['name'] == 'Label':
            child['components'][0]['text'] = ('-' if minus else '+') + str(amount)
        # The gate shows its own frame on creation; the file shows the right one too.
        if child['name'] in ('PlusFrame', 'MinusFrame'):
            child.pop('active', None)
            if (child['name'] == 'MinusFrame') != minus:
                child['active'] = False
    return g


def finish_line(line, path, wins):
    """Confetti on both posts and a trigger across the track: a finish that wins plays its win
    animation; one that leads on to the bonus staircase only bursts its confetti."""
    line['children'] = [c for c in line.get('children', []) if not c['name'].startswith('Confetti')]
    line['children'] += [instance('Confetti', 'ConfettiLeft', path, [-4.3, 4.2, 0]),
                         instance('Confetti', 'ConfettiRight', path, [4.3, 4.2, 0])]
    right = line['children'][-1]['components'][0]
    right['startColor'], right['endColor'] = [0.3, 0.85, 1.0, 1], [1.0, 0.9, 0.3, 0]
    confetti = [path + '/ConfettiLeft:ParticleSystem', path + '/ConfettiRight:ParticleSystem']
    calls = [{'target': path + ':Meta', 'operation': 'WinAnimation'}] if wins else \
        [{'target': c, 'operation': 'Play'} for c in confetti]
    line['components'] = [c for c in line.get('components', []) if c['type'] not in ('BoxCollider', 'FinishTrigger', 'Meta')]
    line['components'] += [{'type': 'BoxCollider', 'isTrigger': True, 'center': [0, 2, 0], 'size': [8.4, 4, 1]},
                           {'type': 'FinishTrigger', 'playerLayer': ['Rider'], 'onEnter': calls}]
    if wins:
        line['components'].append({'type': 'Meta', 'particles': confetti})


def track_of(layout_name):
    """The track template the level record pairs with this layout."""
    data = os.path.join(ROOT, 'assets', 'data')
    for record in os.listdir(data):
        with open(os.path.join(data, record)) as f:
            level = json.load(f)
        if level.get('levelPrefab') == 'template:' + layout_name and 'pistaMesh' in level:
            return load(level['pistaMesh'][len('template:'):])
    return {'children': []}


def busy_stretches(track):
    stretches = []
    for part in track.get('children', []):
        if part['name'].startswith(FEATURES):
            z, depth = part.get('position', [0, 0, 0])[2], part.get('scale', [1, 1, 1])[2]
            stretches.append((z - depth / 2 - CLEARANCE, z + depth / 2 + CLEARANCE))
    return stretches


def extent(item):
    kind, _, z, extra = item
    return (z - 1.0, z + (extra - 1) * PIECE_SPACING + 1.0) if kind == 'row' else (z - 1.0, z + 1.0)


def clear_of(plan, stretches):
    """Moves each group of items sharing a z on until it overlaps no feature and no earlier group;
    a group pushed into the run-up to the finish is dropped."""
    placed, out = list(stretches), []
    for z in sorted({item[2] for item in plan}):
        group = [item for item in plan if item[2] == z]
        shift = 0.0
        while True:
            spans = [extent(item) for item in group]
            lo, hi = min(a for a, _ in spans) + shift, max(b for _, b in spans) + shift
            hit = [b for a, b in placed if a < hi + SPACING and lo - SPACING < b]
            if not hit:
                break
            shift = max(hit) + SPACING - (lo - shift) + 0.01
        if hi > LAST_Z:
            continue
        placed.append((lo, hi))
        out += [(kind, x, round(item_z + shift, 2), extra) for kind, x, item_z, extra in group]
    return out


def lay(layout_name, plan):
    file = os.path.join(TEMPLATES, layout_name + '.json')
    with open(file) as f:
        layout = json.load(f)
    plan = clear_of(plan, busy_stretches(track_of(layout_name)))
    root = '/' + layout['name']
    kept = [c for c in layout['children'] if c['name'] not in GROUPS and not OLD.match(c['name'])]
    groups = {g: {'name': g, 'children': []} for g in ('Pickups', 'Gates', 'Hazards')}
    counts = {}
    for kind, x, z, extra in plan:
        counts[kind] = counts.get(kind, 0) + 1
        name = f'{kind.capitalize()}{counts[kind]}'
        if kind == 'row':
            row = {'name': name, 'position': [x, 0, z], 'children': []}
            for i in range(extra):
                row['children'].append(instance('Squeezable', f'Piece{i}', f'{root}/Pickups/{name}', [0, 0, i * PIECE_SPACING]))
            groups['Pickups']['children'].append(row)
        elif kind in ('plus', 'minus'):
            groups['Gates']['children'].append(gate(name, f'{root}/Gates', x, z, extra, kind == 'minus'))
        else:
            template = {'barrier': 'Barrier', 'low': 'LowBar', 'sweeper': 'Sweeper'}[kind]
            groups['Hazards']['children'].append(instance(template, name, f'{root}/Hazards', [x, 0, z]))
    children = kept + [g for g in groups.values() if g['children']]
    # The short first tutorial ends on its finish line; elsewhere the staircase beyond it decides.
    finish = next((c for c in children if c['name'] == 'Finish'), None)
    if finish is not None:
        finish_line(finish, f'{root}/Finish', wins=layout_name == 'TutorialLayout1')
    layout['children'] = children
    with open(file, 'w') as f:
        f.write(dumps(layout) + '\n')


if __name__ == '__main__':
    for name, plan in PLANS.items():
        lay(name, plan)
