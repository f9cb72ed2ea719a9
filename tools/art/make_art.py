#!/usr/bin/python3
"""Draws the game's interface art: nine-slice panels and buttons, icons and a glow.

    tools/art/make_art.py [OUT_DIR]     writes the PNGs (default: assets/art)
    tools/art/make_art.py --check       draws them into a scratch folder and fails when any
                                        differs from the committed file in size or pixels

Every picture is drawn here at four times its size and scaled down, for smooth edges. Colours
come from the palette (assets/settings/palette.json), so the art follows the game's art
direction. The border sizes of the nine-slice pictures are in assets/art/README.md.
"""
import json
import math
import os
import sys
import tempfile

from PIL import Image, ImageChops, ImageDraw, ImageFilter

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SS = 4  # supersampling factor


def palette():
    with open(os.path.join(ROOT, "assets", "settings", "palette.json")) as f:
        named = json.load(f)

    def rgba(text):
        h = text.lstrip("#")
        return tuple(int(h[i:i + 2], 16) for i in range(0, len(h), 2)) + ((255,) if len(h) == 6 else ())
    return {k: rgba(v) for k, v in named.items()}


P = palette()
WHITE = (255, 255, 255, 255)


def shade(c, f):
    return tuple(max(0, min(255, round(v * f))) for v in c[:3]) + (c[3],)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(4))


class Canvas:
    """A picture of w x h final pixels, drawn at SS times that size."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def put(self, layer):
        self.img = Image.alpha_composite(self.img, layer)

    def shadow(self, draw_shape, offset=(0, 3), blur=3.0, alpha=0.45):
        """A soft drop shadow of a shape (drawn by draw_shape(ImageDraw, fill))."""
        mask = Image.new("L", self.img.size, 0)
        draw_shape(ImageDraw.Draw(mask), 255)
        mask = ImageChops.offset(mask, round(offset[0] * SS), round(offset[1] * SS))
        mask = mask.filter(ImageFilter.GaussianBlur(blur * SS))
        ink = P["shadow"]
        solid = Image.new("RGBA", self.img.size, ink[:3] + (0,))
        solid.putalpha(mask.point(lambda v: round(v * alpha * ink[3] / 255)))
        self.put(solid)

    def shape(self, draw_shape, fill):
        l = self.layer()
        draw_shape(ImageDraw.Draw(l), fill)
        self.put(l)

    def clipped(self, clip_shape, draw_inside):
        """Draws draw_inside(ImageDraw) only where clip_shape covers."""
        l = self.layer()
        draw_inside(ImageDraw.Draw(l))
        mask = Image.new("L", self.img.size, 0)
        clip_shape(ImageDraw.Draw(mask), 255)
        l.putalpha(ImageChops.multiply(l.getchannel("A"), mask))
        self.put(l)

    def save(self, path):
        out = self.img.resize((self.w, self.h), Image.LANCZOS)
        out.save(path, optimize=False)


def S(*v):
    """Final pixels to supersampled ones."""
    return [round(x * SS) for x in v]


def rrect(box, r):
    return lambda d, fill: d.rounded_rectangle(S(*box), radius=r * SS, fill=fill)


def ellipse(box):
    return lambda d, fill: d.ellipse(S(*box), fill=fill)


def polygon(points):
    return lambda d, fill: d.polygon([tuple(S(*p)) for p in points], fill=fill)


def many(*shapes):
    def draw(d, fill):
        for s in shapes:
            s(d, fill)
    return draw


# ---- nine-slice panels and buttons ----------------------------------------------------------

def slab(w, h, r, face, under, lip, blur):
    """A raised slab 6 pixels inside the picture: soft shadow, bold outline, and a face that
    leaves a lip of the under colour along its bottom. Returns the canvas and the face's shape."""
    pad = 6
    c = Canvas(w, h)
    outer = (pad, pad, w - pad, h - pad)
    c.shadow(rrect(outer, r), offset=(0, 3), blur=blur)
    c.shape(rrect(outer, r), P["outline"])
    c.shape(rrect((pad + 3, pad + 3, w - pad - 3, h - pad - 3), r - 3), under)
    top = rrect((pad + 3, pad + 3, w - pad - 3, h - pad - 3 - lip), r - 3)
    c.shape(top, face)
    return c, top


def panel(path, face, edge):
    """A popup panel with a thin light band along its top."""
    c, top = slab(96, 96, 22, face, edge, lip=6, blur=2.5)
    c.clipped(top, lambda d: d.rectangle(S(0, 9, 96, 14), fill=(255, 255, 255, 150)))
    c.save(path)


def button(path, face, lip):
    """A raised button with a glossy top half."""
    c, top = slab(96, 104, 24, face, lip, lip=10, blur=2)
    c.clipped(top, lambda d: d.rounded_rectangle(S(15, 13, 81, 36), radius=12 * SS, fill=(255, 255, 255, 90)))
    c.save(path)


# ---- icons, 128 x 128 -----------------------------------------------------------------------

def outlined(c, shape, fill, width=5):
    """A shape with a bold outline around it (the outline grows the shape by width)."""
    mask = Image.new("L", c.img.size, 0)
    shape(ImageDraw.Draw(mask), 255)
    grown = mask.filter(ImageFilter.MaxFilter(2 * round(width * SS / 2) + 1))
    ink = Image.new("RGBA", c.img.size, P["outline"][:3] + (0,))
    ink.putalpha(grown)
    c.put(ink)
    c.shape(shape, fill)


def gloss(c, shape, box):
    """A soft white highlight in the upper left of a shape."""
    c.clipped(shape, lambda d: d.ellipse(S(*box), fill=(255, 255, 255, 80)))


def icon_shadow(c, shape):
    c.shadow(shape, offset=(0, 4), blur=3, alpha=0.4)


def coin(path):
    c = Canvas(128, 128)
    disc = ellipse((14, 14, 114, 114))
    icon_shadow(c, disc)
    outlined(c, disc, P["coinGoldDark"])
    face = ellipse((22, 20, 106, 104))
    c.shape(face, P["coinGold"])
    c.shape(ellipse((34, 32, 94, 92)), shade(P["coinGold"], 0.9))
    c.shape(ellipse((38, 36, 90, 88)), P["coinGold"])
    star = [(64 + 20 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.45),
             62 - 20 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.45)) for i, a in enumerate(range(0, 360, 36))]
    c.shape(polygon(star), P["coinGoldDark"])
    gloss(c, face, (30, 24, 66, 50))
    c.save(path)


def heart_shape(cx, cy, s):
    """A heart around (cx, cy) of half-width s: two lobes and a point."""
    r = s * 0.52
    lobes = many(ellipse((cx - s, cy - s * 0.75, cx - s + 2 * r, cy - s * 0.75 + 2 * r)),
                 ellipse((cx + s - 2 * r, cy - s * 0.75, cx + s, cy - s * 0.75 + 2 * r)))
    point = polygon([(cx - s * 0.985, cy - s * 0.12), (cx + s * 0.985, cy - s * 0.12), (cx, cy + s * 0.95),
                     ])
    return many(lobes, point, ellipse((cx - s * 0.5, cy - s * 0.5, cx + s * 0.5, cy + s * 0.35)))


def heart(path, infinite=False):
    c = Canvas(128, 128)
    h = heart_shape(64, 66, 50)
    icon_shadow(c, h)
    outlined(c, h, P["livesRed"])
    c.clipped(h, lambda d: d.rectangle(S(0, 96, 128, 128), fill=P["livesRedDark"]))
    gloss(c, h, (20, 22, 58, 52))
    if infinite:
        # a lemniscate, bold and white with an outline
        pts = []
        for i in range(181):
            t = 2 * math.pi * i / 180
            k = 1 + math.sin(t) ** 2
            pts.append((64 + 30 * math.cos(t) / k, 64 + 30 * math.sin(t) * math.cos(t) / k))
        l = c.layer()
        d = ImageDraw.Draw(l)
        d.line([tuple(S(*p)) for p in pts], fill=P["outline"], width=15 * SS, joint="curve")
        d.line([tuple(S(*p)) for p in pts], fill=WHITE, width=8 * SS, joint="curve")
        c.put(l)
    c.save(path)


def no_ads(path):
    """A video screen with a play sign, struck through by a red no-entry ring."""
    c = Canvas(128, 128)
    screen = rrect((14, 28, 114, 100), 14)
    icon_shadow(c, screen)
    outlined(c, screen, P["secondary"])
    c.clipped(screen, lambda d: d.rectangle(S(0, 86, 128, 128), fill=P["secondaryDark"]))
    c.shape(polygon([(52, 46), (52, 82), (82, 64)]), WHITE)
    gloss(c, screen, (20, 30, 60, 50))
    ring = c.layer()
    d = ImageDraw.Draw(ring)
    d.ellipse(S(10, 10, 118, 118), outline=P["outline"], width=17 * SS)
    d.line([tuple(S(28, 28)), tuple(S(100, 100))], fill=P["outline"], width=17 * SS)
    d.ellipse(S(14, 14, 114, 114), outline=P["danger"], width=10 * SS)
    d.line([tuple(S(30, 30)), tuple(S(98, 98))], fill=P["danger"], width=10 * SS)
    c.put(ring)
    c.save(path)


def plus_badge(c, cx, cy, r=18):
    badge = ellipse((cx - r, cy - r, cx + r, cy + r))
    outlined(c, badge, P["primary"], width=4)
    arm = r * 0.55
    c.shape(many(rrect((cx - arm, cy - 4, cx + arm, cy + 4), 3), rrect((cx - 4, cy - arm, cx + 4, cy + arm), 3)), WHITE)


def powerup_slot(path):
    c = Canvas(128, 128)
    well = rrect((16, 24, 104, 112), 20)
    icon_shadow(c, well)
    outlined(c, well, P["slotWell"])
    c.shape(rrect((22, 30, 98, 106), 16), shade(P["slotWellEdge"], 0.8))
    c.shape(rrect((26, 34, 94, 102), 14), P["slotWell"])
    c.shape(ellipse((44, 52, 76, 84)), P["hole"][:3] + (255,))
    plus_badge(c, 100, 28)
    c.save(path)


def powerup_hammer(path):
    c = Canvas(128, 128)
    def turned(points, deg=-40, about=(64, 64)):
        a = math.radians(deg)
        return [(about[0] + (x - about[0]) * math.cos(a) - (y - about[1]) * math.sin(a),
                 about[1] + (x - about[0]) * math.sin(a) + (y - about[1]) * math.cos(a)) for x, y in points]
    handle = polygon(turned([(57, 44), (71, 44), (71, 118), (57, 118)]))
    head = polygon(turned([(28, 18), (100, 18), (100, 50), (28, 50)]))
    both = many(handle, head)
    icon_shadow(c, both)
    outlined(c, handle, (201, 138, 76, 255))
    outlined(c, head, P["neutral"])
    c.shape(polygon(turned([(28, 40), (100, 40), (100, 50), (28, 50)])), P["neutralDark"])
    c.shape(polygon(turned([(32, 22), (96, 22), (96, 27), (32, 27)])), (255, 255, 255, 150))
    c.save(path)


def box_shape(x0, y0, x1, y1):
    return rrect((x0, y0, x1, y1), 10)


def powerup_box(path):
    c = Canvas(128, 128)
    body = box_shape(16, 48, 112, 110)
    lid = box_shape(10, 34, 118, 56)
    icon_shadow(c, many(body, lid))
    outlined(c, body, P["secondary"])
    c.clipped(body, lambda d: d.rectangle(S(0, 96, 128, 128), fill=P["secondaryDark"]))
    for x in (42, 64, 86):
        c.shape(ellipse((x - 8, 70, x + 8, 86)), shade(P["secondaryDark"], 0.8))
    outlined(c, lid, shade(P["secondary"], 1.12))
    gloss(c, lid, (14, 30, 70, 46))
    plus_badge(c, 100, 24)
    c.save(path)


def gear(path):
    c = Canvas(128, 128)
    teeth, r_out, r_in = 8, 54, 42
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4) - math.pi / (teeth * 4) * 1.5
        r = r_out if i % 4 in (1, 2) else r_in
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    g = polygon(pts)
    icon_shadow(c, g)
    outlined(c, g, P["neutral"])
    c.clipped(g, lambda d: d.rectangle(S(0, 92, 128, 128), fill=P["neutralDark"]))
    c.shape(ellipse((40, 40, 88, 88)), shade(P["neutral"], 1.08))
    hole = ellipse((50, 50, 78, 78))
    outlined(c, hole, P["slotWell"], width=4)
    gloss(c, g, (20, 14, 64, 50))
    c.save(path)


def round_button(c, face, under):
    """The round icon buttons: a glossy disc with its darker lower band."""
    disc = ellipse((14, 14, 114, 114))
    icon_shadow(c, disc)
    outlined(c, disc, face)
    c.clipped(disc, lambda d: d.rectangle(S(0, 92, 128, 128), fill=under))
    gloss(c, disc, (26, 20, 74, 56))


def close(path):
    c = Canvas(128, 128)
    round_button(c, P["danger"], P["dangerDark"])
    l = c.layer()
    d = ImageDraw.Draw(l)
    for (a, b) in (((44, 44), (84, 84)), ((84, 44), (44, 84))):
        d.line([tuple(S(*a)), tuple(S(*b))], fill=P["outline"], width=20 * SS)
    for p in ((44, 44), (84, 84), (84, 44), (44, 84)):
        d.ellipse(S(p[0] - 10, p[1] - 10, p[0] + 10, p[1] + 10), fill=P["outline"])
    for (a, b) in (((44, 44), (84, 84)), ((84, 44), (44, 84))):
        d.line([tuple(S(*a)), tuple(S(*b))], fill=WHITE, width=12 * SS)
    for p in ((44, 44), (84, 84), (84, 44), (44, 84)):
        d.ellipse(S(p[0] - 6, p[1] - 6, p[0] + 6, p[1] + 6), fill=WHITE)
    c.put(l)
    c.save(path)


def retry(path):
    """A round button with a circling arrow: play the level again."""
    c = Canvas(128, 128)
    round_button(c, P["secondary"], P["secondaryDark"])
    l = c.layer()
    d = ImageDraw.Draw(l)
    # the stroke: the outline ring, and the white one centred in it (an arc's width grows inwards)
    for colour, inset, width in ((P["outline"], 27, 14), (WHITE, 30, 8)):
        d.arc(S(inset, inset, 128 - inset, 128 - inset), 320, 220 + 360, fill=colour, width=width * SS)
    # the arrow head where the arc ends, pointing on along the turn
    a = math.radians(220)
    px, py = 64 + 30 * math.cos(a), 64 + 30 * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)  # the turn's direction there
    nx, ny = math.cos(a), math.sin(a)
    for colour, r in ((P["outline"], 17), (WHITE, 12)):
        head = [(px + tx * r * 1.1, py + ty * r * 1.1),
                (px + nx * r * 0.85 - tx * r * 0.3, py + ny * r * 0.85 - ty * r * 0.3),
                (px - nx * r * 0.85 - tx * r * 0.3, py - ny * r * 0.85 - ty * r * 0.3)]
        d.polygon([tuple(S(x, y)) for x, y in head], fill=colour)
    c.put(l)
    c.save(path)


def back(path):
    """A round button with an arrow pointing left: leave the level."""
    c = Canvas(128, 128)
    round_button(c, P["secondary"], P["secondaryDark"])
    l = c.layer()
    d = ImageDraw.Draw(l)
    for colour, width, r, grow in ((P["outline"], 20, 10, 5), (WHITE, 12, 6, 0)):
        d.line([tuple(S(50, 64)), tuple(S(88, 64))], fill=colour, width=width * SS)
        d.ellipse(S(88 - r, 64 - r, 88 + r, 64 + r), fill=colour)
        head = [(34 - grow, 64), (62 + grow * 0.6, 38 - grow), (62 + grow * 0.6, 90 + grow)]
        d.polygon([tuple(S(x, y)) for x, y in head], fill=colour)
    c.put(l)
    c.save(path)


def shop(path):
    c = Canvas(128, 128)
    bag = rrect((18, 42, 110, 114), 14)
    icon_shadow(c, bag)
    l = c.layer()
    d = ImageDraw.Draw(l)
    d.arc(S(38, 14, 90, 70), 180, 360, fill=P["outline"], width=14 * SS)
    d.arc(S(41, 17, 87, 67), 180, 360, fill=P["secondaryDark"], width=8 * SS)
    c.put(l)
    outlined(c, bag, P["secondary"])
    c.clipped(bag, lambda d: d.rectangle(S(0, 98, 128, 128), fill=P["secondaryDark"]))
    gloss(c, bag, (22, 44, 74, 74))
    for x in (42, 86):
        c.shape(ellipse((x - 6, 54, x + 6, 66)), P["slotWell"])
    c.save(path)


def reward(path):
    c = Canvas(128, 128)
    body = rrect((20, 54, 108, 114), 10)
    lid = rrect((14, 40, 114, 62), 10)
    icon_shadow(c, many(body, lid))
    outlined(c, body, P["danger"])
    c.clipped(body, lambda d: d.rectangle(S(0, 100, 128, 128), fill=P["dangerDark"]))
    outlined(c, lid, shade(P["danger"], 1.1))
    c.shape(many(rrect((56, 40, 72, 114), 2)), P["coinGold"])
    # the bow: two loops over the lid
    bow = many(ellipse((30, 16, 64, 46)), ellipse((64, 16, 98, 46)))
    outlined(c, bow, P["coinGold"], width=4)
    c.shape(many(ellipse((38, 24, 58, 40)), ellipse((70, 24, 90, 40))), P["coinGoldDark"])
    c.shape(ellipse((54, 30, 74, 48)), P["coinGold"])
    gloss(c, lid, (18, 38, 70, 54))
    c.save(path)


def stopwatch(path):
    """The timed level's icon: a stopwatch at a quarter past."""
    c = Canvas(128, 128)
    face = ellipse((18, 26, 110, 118))
    crown = rrect((54, 6, 74, 24), 5)
    icon_shadow(c, many(face, crown))
    outlined(c, crown, P["neutral"], width=4)
    outlined(c, rrect((60, 18, 68, 32), 2), P["neutralDark"], width=3)
    outlined(c, face, P["secondary"])
    c.clipped(face, lambda d: d.rectangle(S(0, 100, 128, 128), fill=P["secondaryDark"]))
    dial = ellipse((30, 38, 98, 106))
    c.shape(dial, P["panelFill"])
    l = c.layer()
    d = ImageDraw.Draw(l)
    for i in range(12):
        a = 2 * math.pi * i / 12
        r0, r1 = (25, 31) if i % 3 == 0 else (28, 31)
        d.line([tuple(S(64 + r0 * math.sin(a), 72 - r0 * math.cos(a))),
                tuple(S(64 + r1 * math.sin(a), 72 - r1 * math.cos(a)))], fill=P["outline"], width=3 * SS)
    d.line([tuple(S(64, 72)), tuple(S(64, 48))], fill=P["outline"], width=7 * SS)
    d.line([tuple(S(64, 72)), tuple(S(84, 72))], fill=P["danger"], width=6 * SS)
    d.ellipse(S(58, 66, 70, 78), fill=P["outline"])
    c.put(l)
    gloss(c, face, (24, 30, 70, 62))
    c.save(path)


def hard_badge(path):
    """The hard level's badge: a red shield with a bold exclamation mark."""
    c = Canvas(128, 128)
    shield = polygon([(64, 8), (112, 24), (106, 78), (64, 120), (22, 78), (16, 24)])
    icon_shadow(c, shield)
    outlined(c, shield, P["danger"])
    c.clipped(shield, lambda d: d.rectangle(S(0, 88, 128, 128), fill=P["dangerDark"]))
    mark = many(rrect((55, 28, 73, 76), 8), ellipse((54, 84, 74, 104)))
    outlined(c, mark, WHITE, width=4)
    gloss(c, shield, (22, 14, 70, 52))
    c.save(path)


def glow(path):
    """A round glow, white so that it can be tinted (the palette's glow)."""
    c = Canvas(128, 128)
    l = c.layer()
    ImageDraw.Draw(l).ellipse(S(34, 34, 94, 94), fill=WHITE)
    c.img = l.filter(ImageFilter.GaussianBlur(16 * SS))
    c.save(path)


# ---- player avatars, tooltip arrow, indicator arrow, selection ring ----------------------------

# (background, face, ears, accent): each avatar a round badge with a friendly face.
AVATARS = [
    ((93, 203, 58, 255), (255, 214, 153, 255), "pointed", (242, 140, 60, 255)),   # fox
    ((63, 162, 245, 255), (196, 150, 110, 255), "round", (140, 98, 66, 255)),     # bear
    ((242, 84, 75, 255), (214, 222, 232, 255), "antenna", (63, 162, 245, 255)),   # robot
    ((255, 201, 51, 255), (120, 200, 90, 255), "bulb", (80, 150, 60, 255)),       # frog
    ((150, 110, 220, 255), (250, 250, 250, 255), "round", (42, 35, 80, 255)),     # panda
    ((255, 150, 180, 255), (255, 226, 190, 255), "pointed", (90, 90, 100, 255)),  # cat
    ((64, 200, 190, 255), (60, 66, 90, 255), "none", (255, 170, 40, 255)),        # penguin
    ((255, 140, 60, 255), (170, 120, 200, 255), "horns", (255, 240, 160, 255)),   # little monster
]


def avatar(path, index):
    bg, face, ears, accent = AVATARS[index]
    c = Canvas(128, 128)
    badge = ellipse((8, 8, 120, 120))
    icon_shadow(c, badge)
    outlined(c, badge, bg)
    c.clipped(badge, lambda d: d.rectangle(S(0, 92, 128, 128), fill=shade(bg, 0.85)))
    if ears == "pointed":
        for sx in (-1, 1):
            outlined(c, polygon([(64 + sx * 16, 44), (64 + sx * 40, 22), (64 + sx * 38, 58)]), face, width=4)
            c.shape(polygon([(64 + sx * 22, 44), (64 + sx * 36, 30), (64 + sx * 35, 50)]), accent)
    elif ears == "round":
        for sx in (-1, 1):
            outlined(c, ellipse((64 + sx * 30 - 13, 26, 64 + sx * 30 + 13, 52)), accent if face[0] > 240 else face, width=4)
    elif ears == "antenna":
        c.shape(rrect((61, 16, 67, 38), 3), P["outline"])
        outlined(c, ellipse((56, 10, 72, 26)), accent, width=4)
    elif ears == "bulb":
        for sx in (-1, 1):
            outlined(c, ellipse((64 + sx * 22 - 15, 26, 64 + sx * 22 + 15, 56)), face, width=4)
    elif ears == "horns":
        for sx in (-1, 1):
            outlined(c, polygon([(64 + sx * 12, 42), (64 + sx * 30, 16), (64 + sx * 32, 46)]), accent, width=4)
    head = rrect((28, 38, 100, 104), 16) if ears == "antenna" else ellipse((26, 34, 102, 106))
    outlined(c, head, face, width=5)
    gloss(c, head, (34, 40, 64, 58))
    if index == 4:  # panda eye patches
        for sx in (-1, 1):
            c.shape(ellipse((64 + sx * 16 - 11, 58, 64 + sx * 16 + 11, 80)), accent)
    eye_ink = WHITE if index in (4, 6) else P["outline"]
    for sx in (-1, 1):
        cx = 64 + sx * 16
        if index == 3:  # frog: eyes sit in the bulbs
            cx, cy = 64 + sx * 22, 42
            c.shape(ellipse((cx - 8, cy - 8, cx + 8, cy + 8)), WHITE)
            c.shape(ellipse((cx - 4, cy - 4, cx + 4, cy + 4)), P["outline"])
            continue
        c.shape(ellipse((cx - 6, 62, cx + 6, 76)), eye_ink)
        c.shape(ellipse((cx - 2, 64, cx + 2, 68)), WHITE if eye_ink != WHITE else P["outline"])
    if index == 6:  # penguin beak
        c.shape(polygon([(54, 80), (74, 80), (64, 92)]), accent)
    else:
        l = c.layer()
        ImageDraw.Draw(l).arc(S(50, 74, 78, 96), 20, 160, fill=P["outline"], width=4 * SS)
        c.put(l)
        for sx in (-1, 1):
            c.shape(ellipse((64 + sx * 28 - 7, 80, 64 + sx * 28 + 7, 88)), (255, 120, 140, 120))
    c.save(path)


def tooltip_arrow(path):
    """The bubble's arrow, pointing up: the panel's fill with its outline on the two slanted sides."""
    c = Canvas(48, 28)
    c.shape(polygon([(2, 28), (24, 2), (46, 28)]), P["outline"])
    c.shape(polygon([(8, 28), (24, 9), (40, 28)]), P["panelFill"])
    c.save(path)


def indicator_arrow(path):
    """An off-screen marker: a round badge with an arrow pointing down, at what it marks. The game
    turns the picture's up axis towards the screen centre, so its point faces the marked object."""
    c = Canvas(96, 96)
    badge = ellipse((10, 6, 86, 82))
    icon_shadow(c, badge)
    outlined(c, badge, P["secondary"])
    c.shape(polygon([(48, 94), (70, 70), (26, 70)]), P["outline"])
    c.shape(polygon([(48, 87), (63, 71), (33, 71)]), P["secondary"])
    outlined(c, polygon([(48, 66), (66, 44), (55, 44), (55, 24), (41, 24), (41, 44), (30, 44)]), WHITE, width=4)
    c.save(path)


def select_ring(path):
    """The highlight around the chosen avatar: a bold ring in the game's glow."""
    c = Canvas(144, 144)
    l = c.layer()
    d = ImageDraw.Draw(l)
    d.ellipse(S(4, 4, 140, 140), outline=P["outline"], width=12 * SS)
    d.ellipse(S(7, 7, 137, 137), outline=P["primary"], width=6 * SS)
    c.put(l)
    c.save(path)
# ---- new-feature badges: a round badge with the feature's sign ------------------------------

def _badge(c, face):
    disc = ellipse((8, 8, 120, 120))
    icon_shadow(c, disc)
    outlined(c, disc, face)
    c.clipped(disc, lambda d: d.rectangle(S(0, 94, 128, 128), fill=shade(face, 0.8)))
    gloss(c, disc, (24, 18, 72, 52))


def _ink(c, draw):
    """A sign drawn twice: in the outline colour, then 3 pixels thinner in white."""
    for fill, grow in ((P["outline"], 3), (WHITE, 0)):
        l = c.layer()
        draw(ImageDraw.Draw(l), fill, grow)
        c.put(l)


def _line(d, pts, fill, width):
    d.line([tuple(S(*p)) for p in pts], fill=fill, width=round(width * SS), joint="curve")
    for x, y in (pts[0], pts[-1]):
        r = width / 2
        d.ellipse(S(x - r, y - r, x + r, y + r), fill=fill)


def feature_star(d, fill, g):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = (40 if i % 2 == 0 else 17) + g
        pts.append((64 + r * math.cos(a), 66 + r * math.sin(a)))
    d.polygon([tuple(S(*p)) for p in pts], fill=fill)


def feature_rope(d, fill, g):
    pts = [(30 + t * 68 / 40, 64 + 18 * math.sin(t / 40 * 2 * math.pi)) for t in range(41)]
    _line(d, pts, fill, 12 + 2 * g)


def feature_chain(d, fill, g):
    for cx, cy in ((46, 50), (82, 78)):
        w = 8 + 2 * g
        d.rounded_rectangle(S(cx - 24 - g, cy - 14 - g, cx + 24 + g, cy + 14 + g), radius=(14 + g) * SS,
                            outline=fill, width=round(w * SS))


def feature_lock(d, fill, g):
    d.rounded_rectangle(S(38 - g, 40 - g, 90 + g, 72), radius=(26 + g) * SS, outline=fill,
                        width=round((10 + 2 * g) * SS))
    d.rounded_rectangle(S(32 - g, 60 - g, 96 + g, 102 + g), radius=(8 + g) * SS, fill=fill)


def feature_ice(d, fill, g):
    for k in range(3):
        a = k * math.pi / 3
        dx, dy = 38 * math.cos(a), 38 * math.sin(a)
        _line(d, [(64 - dx, 64 - dy), (64 + dx, 64 + dy)], fill, 9 + 2 * g)


def feature_bomb(d, fill, g):
    d.ellipse(S(30 - g, 40 - g, 92 + g, 102 + g), fill=fill)
    _line(d, [(78, 44), (88, 30), (98, 26)], fill, 7 + 2 * g)


def feature_shutter(d, fill, g):
    for k in range(4):
        y = 34 + k * 16
        d.rounded_rectangle(S(32 - g, y - g, 96 + g, y + 10 + g), radius=(4 + g) * SS, fill=fill)


def feature_swap(d, fill, g):
    _line(d, [(36, 50), (86, 50)], fill, 9 + 2 * g)
    d.polygon([tuple(S(*p)) for p in ((84 - g, 36 - g), (100 + g, 50), (84 - g, 64 + g))], fill=fill)
    _line(d, [(92, 80), (42, 80)], fill, 9 + 2 * g)
    d.polygon([tuple(S(*p)) for p in ((44 + g, 66 - g), (28 - g, 80), (44 + g, 94 + g))], fill=fill)


def feature_clock(d, fill, g):
    d.ellipse(S(28 - g, 28 - g, 100 + g, 100 + g), outline=fill, width=round((9 + 2 * g) * SS))
    _line(d, [(64, 64), (64, 42)], fill, 8 + 2 * g)
    _line(d, [(64, 64), (80, 72)], fill, 8 + 2 * g)


def feature(sign, face):
    def draw(path):
        c = Canvas(128, 128)
        _badge(c, face)
        _ink(c, sign)
        c.save(path)
    return draw


def balloon(path):
    """The Balloon Race's sign: a red balloon with its knot and string under a little basket."""
    c = Canvas(128, 128)
    body = ellipse((30, 8, 98, 84))
    knot = polygon([(64, 82), (57, 92), (71, 92)])
    basket = rrect((52, 104, 76, 122), 4)
    icon_shadow(c, many(body, knot, basket))
    c.shape(lambda d, fill: d.line([tuple(S(64, 92)), tuple(S(60, 100)), tuple(S(64, 106))],
                                   fill=fill, width=round(3 * SS)), P["outline"])
    outlined(c, many(body, knot), P["livesRed"])
    c.shape(ellipse((36, 12, 90, 76)), shade(P["livesRed"], 1.08))
    gloss(c, body, (40, 16, 66, 44))
    outlined(c, basket, P["coinGoldDark"], width=4)
    c.shape(rrect((55, 107, 73, 112), 2), shade(P["coinGoldDark"], 1.2))
    c.save(path)


def bullseye(path):
    """The Bullseye's sign: a red and white target with a dart in its centre."""
    c = Canvas(128, 128)
    disc = ellipse((12, 12, 116, 116))
    icon_shadow(c, disc)
    outlined(c, disc, WHITE)
    for k, colour in enumerate((P["livesRed"], WHITE, P["livesRed"], WHITE, P["livesRed"])):
        r = 50 - k * 10
        c.shape(ellipse((64 - r, 64 - r, 64 + r, 64 + r)), colour)
    c.shape(lambda d, fill: d.line([tuple(S(64, 64)), tuple(S(100, 28))], fill=fill, width=round(6 * SS)),
            P["outline"])
    c.shape(lambda d, fill: d.line([tuple(S(64, 64)), tuple(S(100, 28))], fill=fill, width=round(3 * SS)),
            P["coinGoldDark"])
    c.shape(polygon([(96, 22), (112, 16), (106, 32)]), P["secondary"])
    gloss(c, disc, (26, 18, 64, 48))
    c.save(path)


# One tint per league, lowest first.
LEAGUE_TINTS = {"bronze": (205, 127, 50, 255), "silver": (192, 198, 208, 255), "gold": (246, 196, 48, 255),
                "platinum": (120, 214, 204, 255), "diamond": (120, 170, 255, 255)}


def league_cup(tint):
    """A league's cup: a two-handled trophy on a foot, in the league's tint."""
    def draw(path):
        c = Canvas(128, 128)
        bowl = many(polygon([(30, 16), (98, 16), (90, 60), (64, 76), (38, 60)]), ellipse((30, 8, 98, 26)))
        stem = rrect((56, 72, 72, 96), 4)
        foot = rrect((36, 94, 92, 114), 6)
        handles = many(ellipse((12, 20, 40, 52)), ellipse((88, 20, 116, 52)))
        icon_shadow(c, many(bowl, stem, foot, handles))
        outlined(c, handles, shade(tint, 0.8))
        c.shape(many(ellipse((20, 28, 34, 44)), ellipse((94, 28, 108, 44))), (0, 0, 0, 0))
        outlined(c, many(bowl, stem, foot), tint)
        c.shape(rrect((40, 98, 88, 110), 4), shade(tint, 0.8))
        gloss(c, bowl, (36, 10, 62, 42))
        c.save(path)
    return draw


def league_coat(tint):
    """A league's coat of arms: a shield in the league's tint with a star."""
    def draw(path):
        c = Canvas(128, 128)
        shield = polygon([(20, 14), (108, 14), (108, 60), (64, 116), (20, 60)])
        icon_shadow(c, shield)
        outlined(c, shield, tint)
        c.shape(polygon([(30, 24), (98, 24), (98, 58), (64, 102), (30, 58)]), shade(tint, 0.85))
        star = [(64 + 24 * math.sin(math.radians(a)) * (1 if i % 2 == 0 else 0.45),
                 56 - 24 * math.cos(math.radians(a)) * (1 if i % 2 == 0 else 0.45))
                for i, a in enumerate(range(0, 360, 36))]
        c.shape(polygon(star), WHITE)
        gloss(c, shield, (24, 14, 64, 44))
        c.save(path)
    return draw


def league_wing(tint):
    """A league's wing, the header's ornament: three feathers in the league's tint."""
    def draw(path):
        c = Canvas(128, 128)
        feathers = [ellipse((10 + k * 8, 30 + k * 18, 118 - k * 14, 56 + k * 18)) for k in range(3)]
        icon_shadow(c, many(*feathers))
        for k, f in enumerate(feathers):
            outlined(c, f, shade(tint, 1.0 - 0.1 * k), width=3)
        c.save(path)
    return draw


def race_balloon(path):
    """A racer's balloon on the race menu: a white envelope (tinted blue or red by the menu), its
    knot, the strings and a basket; the racer's face sits in the envelope."""
    c = Canvas(96, 140)
    body = ellipse((8, 4, 88, 92))
    knot = polygon([(48, 90), (41, 100), (55, 100)])
    basket = rrect((32, 116, 64, 136), 5)
    icon_shadow(c, many(body, knot, basket))
    for x0, x1 in ((44, 36), (52, 60)):
        c.shape(lambda d, fill, x0=x0, x1=x1: d.line([tuple(S(x0, 99)), tuple(S(x1, 117))], fill=fill,
                                                     width=round(2.5 * SS)), P["outline"])
    outlined(c, many(body, knot), WHITE)
    c.shape(ellipse((16, 10, 80, 84)), (232, 232, 238, 255))
    gloss(c, body, (20, 14, 46, 40))
    outlined(c, basket, P["coinGoldDark"], width=4)
    c.shape(rrect((35, 119, 61, 124), 2), shade(P["coinGoldDark"], 1.2))
    c.save(path)


def sandbag(path):
    """A sandbag hanging under a racer's basket, dropped one per step climbed."""
    c = Canvas(32, 36)
    bag = many(ellipse((4, 10, 28, 34)), polygon([(11, 12), (21, 12), (18, 5), (14, 5)]))
    icon_shadow(c, bag)
    outlined(c, bag, shade(P["coinGoldDark"], 1.35), width=3)
    c.shape(rrect((10, 9, 22, 13), 2), P["outline"])
    c.save(path)


def race_chest(path):
    """The race's prize chest at the top of the roads."""
    c = Canvas(128, 112)
    lid = rrect((14, 14, 114, 52), 14)
    box = rrect((14, 46, 114, 104), 8)
    icon_shadow(c, many(lid, box))
    outlined(c, box, P["coinGoldDark"])
    outlined(c, lid, shade(P["coinGoldDark"], 1.15))
    c.shape(rrect((18, 48, 110, 56), 3), P["outline"])
    outlined(c, rrect((54, 40, 74, 66), 5), P["coinGold"], width=4)
    gloss(c, lid, (24, 18, 70, 32))
    c.save(path)


def cloud(path):
    """A cloud drifting across the race menu's sky."""
    c = Canvas(160, 80)
    puff = many(ellipse((6, 34, 66, 76)), ellipse((40, 10, 110, 74)), ellipse((86, 26, 154, 76)))
    c.shape(puff, (255, 255, 255, 215))
    c.save(path)


def tug_of_war(path):
    """Tug of War's sign: a rope pulled taut between two knots, its red flag in the middle."""
    c = Canvas(128, 128)
    rope = rrect((8, 58, 120, 72), 7)
    knots = many(ellipse((6, 50, 34, 80)), ellipse((94, 50, 122, 80)))
    pole = rrect((60, 30, 68, 92), 3)
    flag = polygon([(68, 30), (102, 42), (68, 54)])
    icon_shadow(c, many(rope, knots, pole, flag))
    outlined(c, rope, P["coinGoldDark"], width=4)
    for x in range(18, 112, 14):
        c.shape(polygon([(x, 60), (x + 6, 60), (x + 2, 70), (x - 4, 70)]), shade(P["coinGoldDark"], 0.8))
    outlined(c, knots, shade(P["coinGoldDark"], 1.15), width=4)
    outlined(c, pole, P["outline"], width=2)
    outlined(c, flag, P["livesRed"], width=4)
    gloss(c, flag, (70, 33, 88, 42))
    c.save(path)


def win_streak(path):
    """The Win Streak's sign: an orange flame with a golden heart of fire over a short ladder."""
    c = Canvas(128, 128)
    flame = polygon([(64, 6), (86, 34), (98, 62), (94, 88), (78, 104), (50, 104), (34, 88), (30, 62),
                     (42, 40), (50, 56), (56, 30)])
    core = polygon([(64, 44), (78, 66), (80, 84), (70, 96), (58, 96), (48, 84), (50, 66)])
    rails = many(rrect((34, 100, 42, 124), 3), rrect((86, 100, 94, 124), 3))
    rungs = many(rrect((38, 106, 90, 111), 2), rrect((38, 116, 90, 121), 2))
    icon_shadow(c, many(flame, rails, rungs))
    outlined(c, many(rails, rungs), P["coinGoldDark"], width=4)
    outlined(c, flame, P["danger"])
    c.shape(polygon([(64, 30), (84, 60), (86, 86), (72, 100), (56, 100), (42, 86), (44, 60)]),
            P["coinGoldDark"])
    c.shape(core, P["coinGold"])
    gloss(c, flame, (44, 20, 66, 52))
    c.save(path)


def screw_road(path):
    """The Dynamic Event's sign: a golden screw head with its cross slot over a winding road."""
    c = Canvas(128, 128)
    road = polygon([(20, 122), (48, 86), (40, 70), (60, 52), (76, 52), (64, 70), (74, 88), (54, 122)])
    head = ellipse((28, 8, 100, 80))
    icon_shadow(c, many(road, head))
    outlined(c, road, P["neutralDark"], width=4)
    c.shape(polygon([(35, 118), (52, 90), (47, 76), (62, 62), (56, 74), (62, 90), (42, 118)]), P["neutral"])
    outlined(c, head, P["coinGoldDark"])
    c.shape(ellipse((34, 14, 94, 74)), P["coinGold"])
    c.shape(many(rrect((40, 39, 88, 49), 4), rrect((59, 20, 69, 68), 4)), P["coinGoldDark"])
    gloss(c, head, (38, 16, 64, 38))
    c.save(path)


def gold_pass(path):
    """The battle pass's sign: a gold ticket with a white star on it."""
    c = Canvas(128, 128)
    ticket = rrect((12, 30, 116, 98), 12)
    icon_shadow(c, ticket)
    outlined(c, ticket, P["coinGold"])
    c.shape(rrect((20, 38, 108, 90), 8), shade(P["coinGold"], 1.08))
    star = [(64 + (30 if i % 2 == 0 else 13) * math.sin(i * math.pi / 5),
             64 - (30 if i % 2 == 0 else 13) * math.cos(i * math.pi / 5)) for i in range(10)]
    outlined(c, polygon(star), P["textLight"], width=4)
    gloss(c, ticket, (22, 36, 70, 54))
    c.save(path)


def pass_car(path):
    """The battle pass ladder's marker: a gold car seen from above, driving down its track, with
    the pass's white star on its roof."""
    c = Canvas(96, 96)
    body = rrect((26, 10, 70, 88), 16)
    wheels = many(rrect((18, 20, 30, 38), 4), rrect((66, 20, 78, 38), 4),
                  rrect((18, 60, 30, 78), 4), rrect((66, 60, 78, 78), 4))
    icon_shadow(c, many(body, wheels))
    outlined(c, wheels, P["outline"], width=3)
    outlined(c, body, P["coinGold"], width=4)
    c.shape(rrect((30, 14, 66, 84), 12), shade(P["coinGold"], 1.06))
    # The windscreen at the front (the bottom: it drives down) and the rear window.
    c.shape(polygon([(32, 62), (64, 62), (60, 74), (36, 74)]), P["secondary"])
    c.shape(polygon([(35, 22), (61, 22), (58, 29), (38, 29)]), shade(P["secondary"], 0.85))
    star = [(48 + (11 if i % 2 == 0 else 5) * math.sin(i * math.pi / 5),
             45 - (11 if i % 2 == 0 else 5) * math.cos(i * math.pi / 5)) for i in range(10)]
    c.shape(polygon(star), P["textLight"])
    c.shape(many(ellipse((31, 78, 39, 84)), ellipse((57, 78, 65, 84))), P["glow"])
    gloss(c, body, (30, 12, 52, 40))
    c.save(path)


def pass_track(path, face, edge):
    """One step's stretch of the battle pass ladder's track, drawn down the middle of its row."""
    c = Canvas(16, 128)
    c.shape(rrect((2, 0, 14, 128), 5), edge)
    c.shape(rrect((4, 0, 12, 128), 3), face)
    c.shape(rrect((7, 4, 9, 124), 1), (255, 255, 255, 90))
    c.save(path)


def treasure(path):
    """The Treasure Climb's sign: three stone steps climbing to a gold chest on the top one."""
    c = Canvas(128, 128)
    steps = [rrect((10, 96, 118, 122), 5), rrect((28, 74, 118, 100), 5), rrect((48, 52, 118, 78), 5)]
    chest = rrect((62, 14, 112, 54), 6)
    icon_shadow(c, many(*steps, chest))
    for i, step in enumerate(steps):
        outlined(c, step, shade(P["neutral"], 1.0 + 0.08 * i), width=4)
    outlined(c, chest, P["coinGoldDark"], width=4)
    c.shape(rrect((66, 18, 108, 32), 4), P["coinGold"])
    c.shape(rrect((81, 28, 93, 42), 3), P["outline"])
    gloss(c, chest, (66, 18, 90, 30))
    c.save(path)


def cat_fest(path):
    """Cat Fest's sign: a cat's head with pointed ears and whiskers."""
    c = Canvas(128, 128)
    head = ellipse((22, 34, 106, 112))
    ears = many(polygon([(26, 60), (34, 14), (60, 40)]), polygon([(102, 60), (94, 14), (68, 40)]))
    icon_shadow(c, many(head, ears))
    outlined(c, many(head, ears), P["coinGold"])
    c.shape(polygon([(34, 50), (38, 26), (52, 42)]), shade(P["livesRed"], 1.2))
    c.shape(polygon([(94, 50), (90, 26), (76, 42)]), shade(P["livesRed"], 1.2))
    c.shape(ellipse((42, 60, 56, 76)), P["outline"])
    c.shape(ellipse((72, 60, 86, 76)), P["outline"])
    c.shape(polygon([(58, 82), (70, 82), (64, 90)]), P["livesRed"])
    for y in (86, 94):
        c.shape(lambda d, fill, y=y: d.line([tuple(S(30, y - 4)), tuple(S(52, y))], fill=fill, width=round(2 * SS)), P["outline"])
        c.shape(lambda d, fill, y=y: d.line([tuple(S(98, y - 4)), tuple(S(76, y))], fill=fill, width=round(2 * SS)), P["outline"])
    gloss(c, head, (36, 40, 64, 60))
    c.save(path)


def burger_fest(path):
    """Burger Fest's sign: a burger of bun, lettuce, patty and cheese."""
    c = Canvas(128, 128)
    top = rrect((18, 22, 110, 66), 40)
    patty = rrect((20, 74, 108, 92), 9)
    bottom = rrect((20, 94, 108, 112), 9)
    icon_shadow(c, many(top, patty, bottom))
    outlined(c, bottom, P["coinGoldDark"])
    outlined(c, patty, shade(P["livesRedDark"], 0.7))
    c.shape(polygon([(22, 72), (106, 72), (96, 84), (80, 74), (64, 86), (48, 74), (32, 84)]), P["coinGold"])
    c.shape(rrect((18, 64, 110, 74), 5), P["primary"])
    outlined(c, top, P["coinGoldDark"])
    for x, y in ((44, 36), (64, 30), (84, 38), (56, 48), (76, 50)):
        c.shape(ellipse((x - 3, y - 2, x + 3, y + 2)), shade(P["coinGold"], 1.3))
    gloss(c, top, (30, 26, 70, 44))
    c.save(path)


def city_offer(path):
    """The City Offer's sign: three town houses behind a price tag."""
    c = Canvas(128, 128)
    houses = many(rrect((14, 52, 46, 112), 4), rrect((44, 30, 84, 112), 4), rrect((82, 46, 114, 112), 4))
    icon_shadow(c, houses)
    outlined(c, rrect((14, 52, 46, 112), 4), P["secondary"])
    outlined(c, rrect((82, 46, 114, 112), 4), P["secondary"])
    outlined(c, rrect((44, 30, 84, 112), 4), P["primary"])
    for x, y in ((22, 62), (32, 62), (90, 58), (102, 58), (52, 42), (70, 42), (52, 62), (70, 62)):
        c.shape(rrect((x, y, x + 7, y + 9), 2), P["coinGold"])
    tag = polygon([(70, 84), (112, 84), (120, 98), (112, 112), (70, 112)])
    outlined(c, tag, P["livesRed"], width=4)
    c.shape(ellipse((104, 94, 112, 102)), P["outline"])
    c.save(path)


def chose_one(path):
    """The Chose-One offer's sign: three gift boxes, the middle one raised and starred."""
    c = Canvas(128, 128)
    boxes = [rrect((10, 62, 44, 104), 5), rrect((84, 62, 118, 104), 5), rrect((40, 30, 88, 86), 6)]
    icon_shadow(c, many(*boxes))
    for box, face in zip(boxes, (P["secondary"], P["secondary"], P["livesRed"])):
        outlined(c, box, face, width=4)
    for x0, x1, y0, y1 in ((24, 30, 62, 104), (98, 104, 62, 104), (60, 68, 30, 86)):
        c.shape(rrect((x0, y0, x1, y1), 1), P["coinGold"])
    c.shape(rrect((40, 52, 88, 60), 1), P["coinGold"])
    star = polygon([(64, 96), (68, 108), (80, 108), (70, 115), (74, 126), (64, 119), (54, 126), (58, 115), (48, 108), (60, 108)])
    outlined(c, star, P["coinGold"], width=3)
    c.save(path)


def loading(path):
    """The rewarded buttons' wait sign: a ring of eight dots fading round, white to tint."""
    c = Canvas(64, 64)
    for i in range(8):
        a = math.radians(90 - i * 45)
        x, y = 32 + 20 * math.cos(a), 32 - 20 * math.sin(a)
        r = 6.5 - i * 0.45
        c.shape(ellipse((x - r, y - r, x + r, y + r)), (255, 255, 255, round(255 * (1 - i * 0.11))))
    c.save(path)


# ---- the spin wheel and the Video Meter -------------------------------------------------------

WHEEL_FACES = ["secondary", "coinGold", "livesRed", "primary"]


def spin_wheel(path):
    """The spin wheel's face: eight sectors in four alternating colours, sector 0 centred at the
    top and the rest counter-clockwise, inside a rim with a peg at each sector boundary."""
    c = Canvas(400, 400)
    cx = cy = 200
    icon_shadow(c, ellipse((8, 8, 392, 392)))
    c.shape(ellipse((8, 8, 392, 392)), P["outline"])
    c.shape(ellipse((16, 16, 384, 384)), P["coinGoldDark"])
    r = 172
    for i in range(8):
        # Sector i's centre stands at 90 + 45 i degrees, counter-clockwise from the right.
        mid = 90 + 45 * i
        face = P[WHEEL_FACES[i % 4]]
        pts = [(cx, cy)]
        for k in range(0, 46, 3):
            a = math.radians(mid - 22.5 + k)
            pts.append((cx + r * math.cos(a), cy - r * math.sin(a)))
        c.shape(polygon(pts), face)
        inner = [(cx, cy)]
        for k in range(0, 46, 3):
            a = math.radians(mid - 22.5 + k)
            inner.append((cx + 0.55 * r * math.cos(a), cy - 0.55 * r * math.sin(a)))
        c.shape(polygon(inner), shade(face, 1.08))
    for i in range(8):
        a = math.radians(90 + 45 * i + 22.5)
        c.shape(lambda d, fill, a=a: d.line([tuple(S(cx, cy)), tuple(S(cx + r * math.cos(a), cy - r * math.sin(a)))],
                                            fill=fill, width=round(3 * SS)), P["outline"])
        px, py = cx + 181 * math.cos(a), cy - 181 * math.sin(a)
        c.shape(ellipse((px - 6, py - 6, px + 6, py + 6)), WHITE)
    outlined(c, ellipse((cx - 30, cy - 30, cx + 30, cy + 30)), P["panelFill"], width=4)
    c.shape(ellipse((cx - 14, cy - 14, cx + 14, cy + 14)), P["coinGoldDark"])
    c.save(path)


def spin_pointer(path):
    """The wheel's pointer: a red drop whose point faces down, at the top of the wheel."""
    c = Canvas(64, 80)
    drop = many(ellipse((10, 4, 54, 48)), polygon([(14, 36), (50, 36), (32, 76)]))
    icon_shadow(c, drop)
    outlined(c, drop, P["danger"], width=4)
    gloss(c, ellipse((10, 4, 54, 48)), (16, 8, 36, 26))
    c.shape(ellipse((25, 19, 39, 33)), P["panelFill"])
    c.save(path)


def spin_icon(path):
    """The spin wheel's home icon: a small wheel of four colours under a red pointer."""
    c = Canvas(128, 128)
    icon_shadow(c, ellipse((10, 14, 118, 122)))
    outlined(c, ellipse((10, 14, 118, 122)), P["coinGoldDark"], width=5)
    cx, cy, r = 64, 68, 48
    for i in range(8):
        pts = [(cx, cy)] + [(cx + r * math.cos(math.radians(45 * i + k)), cy - r * math.sin(math.radians(45 * i + k)))
                            for k in range(0, 46, 5)]
        c.shape(polygon(pts), P[WHEEL_FACES[i % 4]])
    outlined(c, ellipse((54, 58, 74, 78)), P["panelFill"], width=3)
    pointer = polygon([(50, 4), (78, 4), (64, 30)])
    outlined(c, pointer, P["danger"], width=4)
    c.save(path)


def video_icon(path):
    """A rewarded video: a screen with a white play sign, the Video Meter's icon and the watch
    buttons' mark."""
    c = Canvas(128, 128)
    screen = rrect((8, 22, 120, 106), 16)
    icon_shadow(c, screen)
    outlined(c, screen, P["livesRed"])
    c.shape(rrect((16, 30, 112, 90), 10), shade(P["livesRed"], 1.1))
    gloss(c, screen, (14, 26, 70, 56))
    c.shape(polygon([(52, 40), (52, 82), (86, 61)]), WHITE)
    c.shape(rrect((40, 96, 88, 104), 4), P["outline"])
    c.save(path)


FEATURES = {
    "Star": (feature_star, P["coinGold"]),
    "Rope": (feature_rope, P["coinGoldDark"]),
    "Tie": (feature_chain, P["neutralDark"]),
    "Lock": (feature_lock, P["secondaryDark"]),
    "Ice": (feature_ice, P["secondary"]),
    "Bomb": (feature_bomb, P["danger"]),
    "Shutter": (feature_shutter, P["primaryDark"]),
    "ColorSwap": (feature_swap, P["livesRed"]),
    "TimeOut": (feature_clock, P["primary"]),
}


ART = {
    "panel.png": lambda p: panel(p, WHITE, (205, 205, 212, 255)),
    "panel_cream.png": lambda p: panel(p, P["panelFill"], P["panelEdge"]),
    "panel_gold.png": lambda p: panel(p, P["coinGold"], P["coinGoldDark"]),
    "button.png": lambda p: button(p, WHITE, (178, 178, 188, 255)),
    "button_primary.png": lambda p: button(p, P["primary"], P["primaryDark"]),
    "button_secondary.png": lambda p: button(p, P["secondary"], P["secondaryDark"]),
    "button_danger.png": lambda p: button(p, P["danger"], P["dangerDark"]),
    "button_neutral.png": lambda p: button(p, P["neutral"], P["neutralDark"]),
    "icon_coin.png": coin,
    "icon_heart.png": heart,
    "icon_heart_infinite.png": lambda p: heart(p, infinite=True),
    "icon_powerup_slot.png": powerup_slot,
    "icon_powerup_hammer.png": powerup_hammer,
    "icon_powerup_box.png": powerup_box,
    "icon_settings.png": gear,
    "icon_close.png": close,
    "icon_shop.png": shop,
    "icon_noads.png": no_ads,
    "icon_retry.png": retry,
    "icon_back.png": back,
    "icon_reward.png": reward,
    "icon_clock.png": stopwatch,
    "icon_loading.png": loading,
    "icon_balloon.png": balloon,
    "icon_bullseye.png": bullseye,


    "race_balloon.png": race_balloon,
    "race_sandbag.png": sandbag,
    "race_chest.png": race_chest,
    "race_cloud.png": cloud,
    "icon_tugofwar.png": tug_of_war,
    "icon_spin.png": spin_icon,
    "icon_video.png": video_icon,
    "spin_wheel.png": spin_wheel,
    "spin_pointer.png": spin_pointer,
    "icon_winstreak.png": win_streak,
    "icon_screwroad.png": screw_road,
    "icon_pass.png": gold_pass,
    "pass_car.png": pass_car,
    "pass_track.png": lambda p: pass_track(p, P["neutral"], P["neutralDark"]),
    "pass_track_gold.png": lambda p: pass_track(p, P["coinGold"], P["coinGoldDark"]),
    "icon_treasure.png": treasure,
    "icon_catfest.png": cat_fest,
    "icon_burgerfest.png": burger_fest,
    "icon_cityoffer.png": city_offer,
    "icon_choseone.png": chose_one,
    "icon_hard.png": hard_badge,
    "glow.png": glow,
    "tooltip_arrow.png": tooltip_arrow,
    "indicator_arrow.png": indicator_arrow,
    "avatar_select.png": select_ring,
}
ART.update({f"avatar_{i}.png": (lambda p, i=i: avatar(p, i)) for i in range(len(AVATARS))})
for _league, _tint in LEAGUE_TINTS.items():
    ART[f"league_cup_{_league}.png"] = league_cup(_tint)
    ART[f"league_coat_{_league}.png"] = league_coat(_tint)
    ART[f"league_wing_{_league}.png"] = league_wing(_tint)
ART.update({f"feature_{name.lower()}.png": feature(sign, face) for name, (sign, face) in FEATURES.items()})


def draw_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, draw in ART.items():
        draw(os.path.join(out_dir, name))


def check():
    committed = os.path.join(ROOT, "assets", "art")
    problems = []
    with tempfile.TemporaryDirectory() as scratch:
        draw_all(scratch)
        for name in ART:
            ours = os.path.join(committed, name)
            if not os.path.exists(ours):
                problems.append(f"{name}: not committed")
                continue
            a, b = Image.open(os.path.join(scratch, name)), Image.open(ours)
            if a.size != b.size or a.convert("RGBA").tobytes() != b.convert("RGBA").tobytes():
                problems.append(f"{name}: the committed picture is not what the script draws")
    pngs = {f for f in os.listdir(committed) if f.endswith(".png")}
    problems += [f"{f}: committed but not drawn by the script" for f in sorted(pngs - set(ART))]
    for p in problems:
        print(p)
    print(f"{len(ART) - len([p for p in problems if p.split(':')[0] in ART])} passed, {len(problems)} failed")
    return not problems


if __name__ == "__main__":
    if sys.argv[1:] == ["--check"]:
        sys.exit(0 if check() else 1)
    draw_all(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "assets", "art"))
