#!/usr/bin/env python3
"""Builds every level from a short plan: its track template, its layout template and its record.

A plan lists the level's stretches in riding order, one a line; each is laid after the one before
it with room to see the next choice coming (`SPACE` units, about a second and a half at cruise speed):

  row C 6          six pieces in a line along lane C (lanes L, C, R)
  arc L R 7        seven pieces curving from lane L over to lane R
  air 5            five pieces in an arc above the track, for a rider who flies
  gates L+3 R-2    gates side by side: +3 in lane L, -2 in lane R
  barrier L [R]    barriers standing in the lanes named
  low              a low bar across the whole track: fly over it or lose a piece
  sweeper C        a spinning arm
  slider 0.35      a barrier sliding from lane L to lane R and back, at that fraction of the way per second
  lamp 3           a lamp up in the air: flying through it raises the coin multiplier to x3
  hill 0.8         a hill of that height across the track
  pipe             a half-pipe section in place of the track, with pieces up its walls
  gap 6            a gap of that length in the track: fly over it or fall
  space 10         ten units of empty track

The level ends past its finish line, on the bonus staircase or, with `chest N`, on a chest of N
coins. The track is cut and raised where the plan says; trees, drifting balloons, the finish and
the ending are laid around it. Objects that a layout has beyond these (the tutorial's hints and
volume) are kept as they are. Running it again gives the same files.

Usage: tools/levels/build_levels.py   (from the repository root)
"""
import copy
import json
import math
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
TEMPLATES = os.path.join(ROOT, 'assets', 'templates')
DATA = os.path.join(ROOT, 'assets', 'data')

LANES = {'L': -2.2, 'C': 0.0, 'R': 2.2}
SPACE = 10.0          # units between two stretches
PIECE_SPACING = 1.4   # units between two pieces of a row
START = 12.0          # where the first stretch begins; the rider starts at 0
RUN_OUT = 14.0        # empty track between the last stretch and the finish line
TRACK_WIDTH = 8.0
# The pipe section template: its length along z, its radius, and where along it the walls are full.
PIPE_LENGTH = 30.0
PIPE_RADIUS = 4.0
PIPE_WALLS = (6.0, 24.0)
# Parts of the layout the plan lays; everything else in a layout file is kept.
LAID = ('Trees', 'Balloons', 'Pickups', 'Gates', 'Hazards', 'Lamps', 'Finish', 'LevelEnding', 'Chest')

# name: (record, track template, layout template, layout root, sky, fog colour, fog start, fog end, ending, plan)
LEVELS = [
    dict(record='Tutorial01', track='TrackTutorial1', layout='TutorialLayout1', root='Layout11', sky='SkyNoon',
         fog=([0.75, 0.87, 1.0, 1], 50, 260), finish='win', start=4.0, plan='''
        row C 8
        space 22
        row C 6
        hill 0.6
        gates L+3
        row R 5
        row L 5
        gates R+2
        row C 6
        space 10
        '''),
    dict(record='Tutorial02', track='TrackTutorial2', layout='TutorialLayout2', root='Layout12', sky='SkyDawn',
         fog=([1.0, 0.82, 0.7, 1], 50, 260), plan='''
        row C 6
        gates L+3
        row R 5
        low
        row L 6
        gates R+2 L-2
        row C 6
        gap 4
        row C 6
        barrier R
        row L 5
        space 6
        '''),
    dict(record='Level01', track='Track01', layout='Layout01', root='Layout01', sky='SkyMint',
         fog=([0.75, 0.95, 0.9, 1], 50, 240), plan='''
        row C 6
        gates L+3 R-2
        row L 5
        barrier L
        arc L R 7
        row R 6
        hill 0.6
        row C 6
        low
        arc R L 7
        gates R+4 L-3
        row R 6
        gap 5
        row C 6
        sweeper C
        row L 6
        barrier R
        arc L C 6
        lamp 2
        row C 6
        space 6
        '''),
    dict(record='Level02', track='Track02', layout='Layout02', root='Layout02', sky='SkyDusk',
         fog=([0.72, 0.62, 0.92, 1], 45, 230), plan='''
        row L 6
        row R 6
        gates C+3
        barrier C
        arc R L 8
        low
        gates L+5 R-3
        row L 6
        hill 0.8
        sweeper C
        row R 7
        gap 5
        arc R C 6
        barrier L R
        row C 6
        slider 0.3
        row R 6
        lamp 3
        gates R+3 L-2
        row L 6
        space 6
        '''),
    dict(record='Level03', track='Track03', layout='Layout03', root='Layout03', sky='SkyCandy',
         fog=([1.0, 0.8, 0.9, 1], 45, 230), finish='chest 40', plan='''
        row C 6
        gates R+4 L-2
        row R 7
        barrier R
        arc L R 8
        gap 6
        air 5
        row L 6
        low
        row C 6
        gates L+5 R-3
        arc L C 7
        sweeper C
        hill 1.0
        row R 6
        slider 0.35
        arc R L 7
        barrier L
        row C 8
        lamp 2
        row C 6
        lamp 4
        space 4
        '''),
    dict(record='Level04', track='Track04', layout='Layout04', root='Layout04', sky='SkyLemon',
         fog=([1.0, 0.95, 0.75, 1], 45, 220), plan='''
        row R 6
        gates R+4 L-2
        barrier R
        arc L C 7
        low
        row C 6
        sweeper C
        row R 6
        gates L+3 R-4
        barrier L
        row R 7
        row C 5
        gap 6
        arc C L 7
        hill 1.0
        row L 6
        slider 0.4
        row C 7
        gates C+3
        low
        arc R L 8
        gates R+5 L-3
        sweeper C
        row L 6
        lamp 3
        row C 6
        space 6
        '''),
    dict(record='Level05', track='Track05', layout='Layout05', root='Layout05', sky='SkyNight',
         fog=([0.2, 0.24, 0.45, 1], 40, 210), plan='''
        row C 7
        low
        gates L+5 R-3
        row L 6
        barrier L
        sweeper C
        row R 7
        gap 6
        air 5
        low
        row C 6
        gates R+4 L-4
        barrier R
        arc L R 8
        hill 1.2
        sweeper C
        row R 6
        gap 7
        slider 0.4
        arc R L 8
        low
        row C 6
        lamp 3
        row C 7
        space 6
        '''),
    dict(record='LevelPipe01', track='PipeTrack01', layout='PipeLayout01', root='PipeLayout01', sky='SkyLilac',
         fog=([0.85, 0.8, 0.95, 1], 45, 230), start=8.0, plan='''
        pipe
        row C 5
        gates L+3 R-2
        row L 5
        barrier L
        row R 5
        row C 5
        gap 5
        arc C L 7
        low
        row C 6
        hill 0.8
        gates R+4 L-3
        row R 6
        sweeper C
        arc R L 7
        pipe
        row C 6
        row L 5
        gap 5
        slider 0.3
        row C 6
        barrier R
        arc L R 7
        lamp 3
        row C 6
        space 6
        '''),
    dict(record='Level06', track='Track06', layout='Layout06', root='Layout06', sky='SkyPeach',
         fog=([1.0, 0.85, 0.75, 1], 45, 230), finish='chest 60', plan='''
        row L 7
        gates L+4 R-3
        arc L R 8
        barrier R
        row C 6
        low
        gates R+5 L-2
        row R 7
        gap 6
        air 6
        slider 0.35
        arc C L 7
        sweeper C
        row L 6
        hill 1.0
        row C 7
        barrier C
        arc L R 8
        gates L+3 R-5
        gap 7
        row R 6
        low
        arc R C 7
        lamp 2
        row C 6
        lamp 3
        row C 6
        lamp 5
        space 4
        '''),
    dict(record='Level07', track='Track07', layout='Layout07', root='Layout07', sky='SkyOcean',
         fog=([0.6, 0.85, 0.95, 1], 45, 220), plan='''
        row C 7
        gates L+5 R-3
        row L 7
        barrier L
        sweeper C
        arc R L 8
        gap 6
        air 5
        low
        row C 7
        pipe
        row C 6
        slider 0.45
        gates R+4 L-4
        row R 7
        hill 1.2
        barrier R
        arc L R 8
        gap 7
        sweeper C
        row L 7
        low
        gates L+5 R-4
        arc L C 8
        slider 0.45
        barrier C
        row R 7
        lamp 3
        row C 7
        space 6
        '''),
    dict(record='Level08', track='Track08', layout='Layout08', root='Layout08', sky='SkyForest',
         fog=([0.7, 0.88, 0.65, 1], 40, 210), plan='''
        row R 7
        gates R+5 L-3
        arc R L 8
        low
        barrier L
        row C 7
        gap 7
        air 5
        sweeper C
        row L 7
        gates L+4 R-5
        slider 0.5
        arc L R 8
        gap 7
        row R 7
        barrier R
        low
        hill 1.3
        arc R C 8
        sweeper C
        gates C+6
        row L 7
        gap 8
        slider 0.5
        row C 7
        low
        lamp 4
        row C 7
        space 6
        '''),
    dict(record='Level09', track='Track09', layout='Layout09', root='Layout09', sky='SkyRose',
         fog=([0.95, 0.7, 0.75, 1], 40, 210), finish='chest 80', plan='''
        row C 8
        gates L+6 R-4
        arc L R 8
        barrier R
        low
        row C 7
        gap 7
        air 6
        sweeper C
        slider 0.5
        arc R L 8
        gates R+5 L-5
        row R 7
        gap 8
        barrier L R
        row C 7
        pipe
        row C 6
        hill 1.4
        gap 8
        slider 0.55
        gates L+6 R-4
        row L 7
        low
        gap 7
        row R 7
        lamp 3
        row C 7
        lamp 5
        row C 7
        lamp 6
        space 4
        '''),
    dict(record='Level10', track='Track10', layout='Layout10', root='Layout10', sky='SkyStorm',
         fog=([0.55, 0.6, 0.7, 1], 35, 200), plan='''
        row C 8
        gates R+6 L-4
        arc R L 8
        low
        barrier L
        sweeper C
        gates C+3
        row C 7
        gap 6
        air 6
        slider 0.55
        gates L+5 R-6
        arc L R 8
        gates C+3
        row C 7
        gap 6
        row R 7
        barrier R
        hill 1.5
        slider 0.6
        gates C+3
        row C 7
        gap 6
        gates C+6
        low
        arc L R 8
        barrier L R
        gates C+3
        row C 7
        gap 6
        row C 8
        low
        lamp 4
        row C 8
        space 6
        '''),
]

# Skies of the levels that had none yet, written when missing: (red, green, blue).
SKIES = {'SkyLilac': [0.72, 0.62, 0.95], 'SkyPeach': [1.0, 0.74, 0.58], 'SkyOcean': [0.25, 0.7, 0.88], 'SkyForest': [0.45, 0.78, 0.5],
         'SkyRose': [0.93, 0.5, 0.62], 'SkyStorm': [0.4, 0.46, 0.6]}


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


def write(path, o):
    with open(path, 'w') as f:
        f.write(dumps(o) + '\n')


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
    """A whole copy of a template, since a layout file cannot name a template inside itself."""
    piece = copy.deepcopy(load(template))
    piece = rebase(piece, '/' + piece['name'], parent_path + '/' + name)
    piece['name'] = name
    return {'name': name, 'position': position, **{k: v for k, v in piece.items() if k not in ('name', 'position')}}


def ref(template, name, position, rotation=None):
    """A copy of a template the loader makes itself, for pieces laid as they are."""
    o = {'name': name, 'template': template, 'position': [r4(x) for x in position]}
    if rotation:
        o['rotation'] = rotation
    return o


def r4(v):
    return round(v, 4)


def cube(name, position, scale, material, collider=True, rotation=None, layer='Ground'):
    o = {'name': name, 'layer': layer, 'position': [r4(x) for x in position], 'scale': [r4(x) for x in scale]}
    if rotation:
        o['rotation'] = [r4(x) for x in rotation]
    o['components'] = [{'type': 'MeshFilter', 'sharedMesh': 'Cube'}, {'type': 'MeshRenderer', 'sharedMaterial': material}]
    if collider:
        o['components'].append({'type': 'BoxCollider'})
    return o


# ---- the track -------------------------------------------------------------------------------

def deck(i, z0, z1):
    mid, length = (z0 + z1) / 2, z1 - z0
    return [cube(f'Deck{i}', [0, -0.25, mid], [TRACK_WIDTH, 0.5, length], 'Track'),
            cube(f'EdgeLeft{i}', [-4.1, -0.15, mid], [0.2, 0.6, length], 'TrackEdge'),
            cube(f'EdgeRight{i}', [4.1, -0.15, mid], [0.2, 0.6, length], 'TrackEdge')]


def gap(i, z0, z1):
    """A hole with a fail volume below it and warning lips on both edges."""
    mid = (z0 + z1) / 2
    fall = {'name': f'Gap{i}', 'position': [0, -4, r4(mid)], 'scale': [14.0, 3, r4(z1 - z0)],
            'components': [{'type': 'BoxCollider', 'isTrigger': True},
                           {'type': 'LevelFailTrigger', 'fail': True, 'collisionLayer': ['Rider']}]}
    return [fall, cube(f'LipNear{i}', [0, 0.01, z0 - 0.4], [TRACK_WIDTH, 0.04, 0.8], 'Hazard', collider=False),
            cube(f'LipFar{i}', [0, 0.01, z1 + 0.4], [TRACK_WIDTH, 0.04, 0.8], 'Hazard', collider=False)]


def hill(i, z0, height, up=3.0, top=2.0, down=3.0):
    """Ramp up, a flat top and a ramp down, 0.4 thick slabs whose upper faces meet."""
    def slope(name, za, zb, ya, yb):
        run, rise = zb - za, yb - ya
        angle = math.degrees(math.atan2(rise, run))
        length = math.hypot(run, rise)
        cy = (ya + yb) / 2 - 0.2 * math.cos(math.radians(angle))
        return cube(name, [0, cy, (za + zb) / 2], [TRACK_WIDTH, 0.4, length], 'Ramp', rotation=[-angle, 0, 0])
    zt0, zt1 = z0 + up, z0 + up + top
    parts = [slope(f'HillUp{i}', z0, zt0, 0, height),
             cube(f'HillTop{i}', [0, height - 0.25, (zt0 + zt1) / 2], [TRACK_WIDTH, 0.5, top], 'Ramp'),
             slope(f'HillDown{i}', zt1, zt1 + down, height, 0)]
    if height > 0.5:
        parts.append(cube(f'HillFill{i}', [0, (height - 0.5) / 2, (zt0 + zt1) / 2], [7.8, height - 0.5, top], 'RampSide'))
    return parts


def track(name, gaps, hills, pipes, end):
    """Decks between the gaps and pipe sections, with the hills laid on them."""
    children, z, i = [], -20.0, 0
    cuts = [('gap', g0, g1) for g0, g1 in gaps] + [('pipe', p, p + PIPE_LENGTH) for p in pipes]
    for n, (kind, c0, c1) in enumerate(sorted(cuts, key=lambda c: c[1])):
        children += deck(i, z, c0)
        i += 1
        if kind == 'gap':
            children += gap(i, c0, c1)
        else:
            children.append({'name': f'Pipe{n}', 'template': 'PipeSection', 'position': [0, 0, r4(c0)]})
        z = c1
    children += deck(i, z, end)
    for n, (z0, height) in enumerate(hills):
        children += hill(n, z0, height)
    return {'name': name, 'position': [0, 0, 0], 'children': children}


# ---- the layout ------------------------------------------------------------------------------

def gate(name, path, x, z, amount, minus):
    g = instance('Gate', name, path, [x, 0, r4(z)])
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


def finish_line(path, z, wins):
    """Posts, banner, line and confetti across the track. A finish that wins plays its win
    animation; one that leads on to the ending only bursts its confetti."""
    line = {'name': 'Finish', 'tag': 'LevelEnding', 'position': [0, 0, r4(z)], 'children': [
        cube('PostLeft', [-4.3, 2, 0], [0.5, 4, 0.5], 'FinishDark', collider=False, layer=None),
        cube('PostRight', [4.3, 2, 0], [0.5, 4, 0.5], 'FinishDark', collider=False, layer=None),
        cube('Banner', [0, 4.2, 0], [9.1, 0.8, 0.4], 'Finish', collider=False, layer=None),
        cube('Line', [0, 0.01, 0], [8, 0.02, 0.8], 'Finish', collider=False, layer=None),
        instance('Confetti', 'ConfettiLeft', path, [-4.3, 4.2, 0]),
        instance('Confetti', 'ConfettiRight', path, [4.3, 4.2, 0])]}
    for part in line['children']:
        if part.get('layer', '') is None:
            del part['layer']
    right = line['children'][-1]['components'][0]
    right['startColor'], right['endColor'] = [0.3, 0.85, 1.0, 1], [1.0, 0.9, 0.3, 0]
    confetti = [path + '/ConfettiLeft:ParticleSystem', path + '/ConfettiRight:ParticleSystem']
    calls = [{'target': path + ':Meta', 'operation': 'WinAnimation'}] if wins else \
        [{'target': c, 'operation': 'Play'} for c in confetti]
    line['components'] = [{'type': 'BoxCollider', 'isTrigger': True, 'center': [0, 2, 0], 'size': [8.4, 4, 1]},
                          {'type': 'FinishTrigger', 'playerLayer': ['Rider'], 'onEnter': calls}]
    if wins:
        line['components'].append({'type': 'Meta', 'particles': confetti})
    return line


def chest(root, z, coins):
    """A big chest across the end of the track: riding or flying into it wins its coins."""
    # Wider than a tall stack, so the chest shows on both sides of the rider's back.
    c = instance('Chest', 'Chest', root, [0, 1.1, r4(z)])
    c['scale'] = [3.4, 2.4, 2.4]
    for comp in c['components']:
        if comp['type'] == 'TreasureChest':
            comp['amountOfCoins'] = coins
        if comp['type'] == 'BoxCollider':
            # Tall enough that a rider still flying cannot pass over it.
            comp['size'], comp['center'] = [2.5, 4.5, 1.0], [0, 1.8, 0]
    for child in c['children']:
        if child['name'] == 'Label':
            child['components'][0]['text'] = f'+{coins}'
            child['position'] = [0, 2.6, -0.2]  # high over the lid, above most stacks
    return c


def lamp(name, path, z, multiplier):
    lamp_ = instance('Lamp', name, path, [0, 0, r4(z)])
    for part in lamp_['children']:
        if part['name'] == 'Label':
            part['components'][0]['text'] = f'x{multiplier}'
        if part['name'] == 'Volume':
            part['components'][1]['multiplyAmount'] = multiplier
    return lamp_


def slider(name, path, z, speed):
    """A barrier sliding between the outer lanes, between two markers of its own."""
    holder = {'name': name, 'position': [0, 0, r4(z)], 'children': [
        {'name': 'Left', 'position': [LANES['L'], 0, 0]}, {'name': 'Right', 'position': [LANES['R'], 0, 0]}]}
    bar = ref('Barrier', 'Bar', [0, 0, 0])
    bar['components'] = [{'type': 'MoveBetweenPoints', 'moveSpeed': speed, 'randomStart': True,
                              'leftBoundary': f'{path}/{name}/Left', 'rightBoundary': f'{path}/{name}/Right'}]
    holder['children'].append(bar)
    return holder


def balloon(name, x, y, z, colour):
    """A balloon drifting to and fro beside the track, out of the rider's way."""
    return {'name': name, 'position': [r4(x), y, r4(z)], 'components': [{'type': 'MovingPlatform', 'speed': 1.5}],
            'children': [{'name': 'Ball', 'scale': [1.6, 1.9, 1.6],
                          'components': [{'type': 'MeshFilter', 'sharedMesh': 'Sphere'},
                                         {'type': 'MeshRenderer', 'sharedMaterial': colour}]},
                         {'name': 'String', 'position': [0, -1.8, 0], 'scale': [0.04, 1.8, 0.04],
                          'components': [{'type': 'MeshFilter', 'sharedMesh': 'Cylinder'},
                                         {'type': 'MeshRenderer', 'sharedMaterial': 'FinishDark'}]}]}


def lay_plan(plan, root, start=START):
    """Walks the plan along the track: the layout's groups, the track's gaps and hills, and where
    the finish line goes."""
    groups = {g: [] for g in ('Pickups', 'Gates', 'Hazards', 'Lamps')}
    gaps, hills, pipes, counts, z = [], [], [], {}, start

    def name(kind):
        counts[kind] = counts.get(kind, 0) + 1
        return f'{kind}{counts[kind]}'

    for line in plan.strip().splitlines():
        kind, *args = line.split()
        if kind == 'row':
            n, x = int(args[1]), LANES[args[0]]
            row = name('Row')
            groups['Pickups'].append({'name': row, 'position': [x, 0, r4(z)], 'children': [
                ref('Squeezable', f'Piece{i}', [0, 0, i * PIECE_SPACING]) for i in range(n)]})
            z += (n - 1) * PIECE_SPACING
        elif kind in ('arc', 'air'):
            # Across the lanes on the track, or up in the air over it for a rider who flies.
            n = int(args[-1])
            a, b = (LANES[args[0]], LANES[args[1]]) if kind == 'arc' else (0.0, 0.0)
            arc = name('Arc' if kind == 'arc' else 'Air')
            pieces = []
            for i in range(n):
                t = i / (n - 1)
                x = a + (b - a) * (1 - math.cos(math.pi * t)) / 2
                y = 2.2 * math.sin(math.pi * t) if kind == 'air' else 0
                pieces.append(ref('Squeezable', f'Piece{i}', [x, y, i * 1.6]))
            groups['Pickups'].append({'name': arc, 'position': [0, 1.2 if kind == 'air' else 0, r4(z)], 'children': pieces})
            z += (n - 1) * 1.6
        elif kind == 'gates':
            for choice in args:
                lane, sign, amount = choice[0], choice[1], int(choice[2:])
                groups['Gates'].append(gate(name('Minus' if sign == '-' else 'Plus'), f'{root}/Gates', LANES[lane], z, amount, sign == '-'))
        elif kind == 'barrier':
            for lane in args:
                groups['Hazards'].append(ref('Barrier', name('Barrier'), [LANES[lane], 0, z]))
        elif kind == 'low':
            groups['Hazards'].append(ref('LowBar', name('Low'), [0, 0, z]))
        elif kind == 'sweeper':
            z += 1.5  # the arm reaches out before its post
            groups['Hazards'].append(ref('Sweeper', name('Sweeper'), [LANES[args[0]], 0, z]))
            z += 1.5
        elif kind == 'slider':
            groups['Hazards'].append(slider(name('Slider'), f'{root}/Hazards', z, float(args[0])))
        elif kind == 'lamp':
            groups['Lamps'].append(lamp(name('Lamp'), f'{root}/Lamps', z, int(args[0])))
        elif kind == 'pipe':
            # The half-pipe's walls carry pieces for a rider who slides up them.
            pipes.append(z)
            walls = name('PipeWalls')
            pieces = []
            for i, (side, angle) in enumerate([(1, 30), (1, 42), (-1, 30), (-1, 42), (1, 50), (-1, 50)]):
                a = math.radians(angle)
                pieces.append(ref('Squeezable', f'Wall{i}', [side * PIPE_RADIUS * math.sin(a), PIPE_RADIUS * (1 - math.cos(a)),
                                                             PIPE_WALLS[0] + i * (PIPE_WALLS[1] - PIPE_WALLS[0]) / 5],
                                  rotation=[0, 0, side * angle]))
            groups['Pickups'].append({'name': walls, 'position': [0, 0, r4(z)], 'children': pieces})
            z += PIPE_LENGTH
        elif kind == 'hill':
            hills.append((z, float(args[0])))
            z += 8.0
        elif kind == 'gap':
            length = float(args[0])
            gaps.append((z, z + length))
            z += length
        elif kind == 'space':
            z += float(args[0]) - SPACE
        else:
            raise SystemExit(f'unknown stretch "{line.strip()}"')
        z += SPACE
    return groups, gaps, hills, pipes, z - SPACE + RUN_OUT


def scenery(root, length, seed):
    """Trees along both sides and balloons drifting over them, the same on every run."""
    rng = random.Random(seed)
    trees = {'name': 'Trees', 'children': []}
    for i, z in enumerate(range(5, int(length) + 20, 17)):
        side = 1 if i % 2 == 0 else -1
        trees['children'].append(ref('Tree', f'Tree{i}', [side * rng.uniform(7.0, 10.0), 0, z]))
    balloons = {'name': 'Balloons', 'children': []}
    colours = ['GatePlus', 'BarrierRed', 'ChestGold', 'GateMinus']
    for i, z in enumerate(range(40, int(length), 60)):
        side = -1 if i % 2 == 0 else 1
        balloons['children'].append(balloon(f'Balloon{i}', side * rng.uniform(13.0, 16.0), round(rng.uniform(6.0, 9.0), 2),
                                            z, colours[i % len(colours)]))
    return [trees, balloons]


def build(level):
    root = '/' + level['root']
    groups, gaps, hills, pipes, finish_z = lay_plan(level['plan'], root, level.get('start', START))
    ending = level.get('finish', 'staircase')
    layout_file = os.path.join(TEMPLATES, level['layout'] + '.json')
    kept = []
    if os.path.exists(layout_file):
        with open(layout_file) as f:
            kept = [c for c in json.load(f)['children'] if not c['name'].startswith(LAID) and not c['name'].startswith('Tree')
                    and c['name'] not in ('ChestLow', 'ChestHigh') and not c['name'].startswith('Lamp')]
    children = scenery(level['root'], finish_z, level['record']) + kept
    children += [{'name': g, 'children': items} for g, items in groups.items() if items]
    children.append(finish_line(root + '/Finish', finish_z, wins=ending == 'win'))
    if ending.startswith('chest'):
        children.append(chest(root, finish_z + 9, int(ending.split()[1])))
        end = finish_z + 14
    elif ending == 'staircase':
        children.append(instance('Staircase', 'LevelEnding', root, [0, 0, r4(finish_z + 2.75)]))
        end = finish_z + 32
    else:
        end = finish_z + 30  # a finish that wins has the track run on for the rider to slow down
    write(layout_file, {'name': level['root'], 'position': [0, 0, 0], 'children': children})
    write(os.path.join(TEMPLATES, level['track'] + '.json'), track(level['track'], gaps, hills, pipes, end))
    colour, start, far = level['fog']
    write(os.path.join(DATA, level['record'] + '.json'),
          {'skybox': level['sky'], 'pistaMesh': 'template:' + level['track'], 'levelPrefab': 'template:' + level['layout'],
           'fog': True, 'fogColor': colour, 'fogStartDistance': start, 'fogEndDistance': far})
    return finish_z


if __name__ == '__main__':
    for sky, rgb in SKIES.items():
        path = os.path.join(ROOT, 'assets', 'materials', sky + '.json')
        if not os.path.exists(path):
            with open(path, 'w') as f:
                f.write(json.dumps({'shader': 'Skybox/Gradient', 'color': rgb + [1]}) + '\n')
    for level in LEVELS:
        z = build(level)
        print(f"{level['record']}: finish at {z:.0f}, about {z / 7:.0f} s at cruise speed")
