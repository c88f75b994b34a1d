"""The GSHHG shorelines, lakes and rivers, exported with GMT and joined into whole polygons.

GMT keeps the shorelines in bins; `gmt coast -M` writes the pieces of each bin as line
segments. Pieces that meet on a bin edge share their end point, so joining end points
gives the closed polygons again (and the whole rivers), with the level GMT reports.
"""
import collections
import subprocess
import tempfile

RESOLUTIONS = "cli hf"  # crude, low, intermediate, high, full


def _gmt_segments(args):
    """Runs gmt and returns (header, points) per segment."""
    with tempfile.TemporaryDirectory() as tmp:  # gmt leaves its history file in the folder
        out = subprocess.run(["gmt", "coast", "-Rd", "-M"] + args, check=True, cwd=tmp,
                             capture_output=True, text=True).stdout
    segs = []
    cur = None
    for line in out.splitlines():
        if line.startswith(">"):
            cur = (line, [])
            segs.append(cur)
        elif line.strip() and cur is not None:
            a, b = line.split()[:2]
            cur[1].append((float(a), float(b)))
    return segs


def _level(header):
    return int(header.rsplit("Level", 1)[1].split()[0])


def _key(p):
    x = round(p[0] * 1e5)
    if x == 18000000:  # the date line seen from the east is the date line seen from the west
        x = -18000000
    return (x, round(p[1] * 1e5))


def _join(pieces, closed_only):
    """Joins (level, points) pieces whose ends meet. With closed_only, returns rings (first
    point not repeated); otherwise open lines."""
    done = []
    loose = []
    for lev, pts in pieces:
        if len(pts) < 2:
            continue
        if len(pts) > 2 and _key(pts[0]) == _key(pts[-1]):
            done.append((lev, pts[:-1] if closed_only else pts))
        else:
            loose.append((lev, pts))
    starts = collections.defaultdict(list)
    for i, (lev, pts) in enumerate(loose):
        starts[(lev, _key(pts[0]))].append(i)
    ends = collections.defaultdict(list)
    for i, (lev, pts) in enumerate(loose):
        ends[(lev, _key(pts[-1]))].append(i)
    used = [False] * len(loose)
    unclosed = 0
    for i in range(len(loose)):
        if used[i]:
            continue
        used[i] = True
        lev, pts = loose[i]
        line = list(pts)
        while True:  # forward
            k = _key(line[-1])
            if closed_only and k == _key(line[0]):
                break
            nxt = [j for j in starts.get((lev, k), []) if not used[j]]
            if not nxt:
                break
            used[nxt[0]] = True
            line.extend(loose[nxt[0]][1][1:])
        if not closed_only:
            while True:  # backward
                k = _key(line[0])
                prv = [j for j in ends.get((lev, k), []) if not used[j]]
                if not prv:
                    break
                used[prv[0]] = True
                line = loose[prv[0]][1][:-1] + line
        if closed_only:
            if _key(line[-1]) == _key(line[0]):
                line.pop()
            else:
                unclosed += 1
                continue
        done.append((lev, line))
    return done, unclosed


def shorelines(res, min_area_km2=0):
    """Closed shoreline polygons (level, ring) of one resolution; level 1 land (Antarctica
    included), 2 lake, 3 island in a lake, 4 pond in such an island."""
    args = ["-D" + res, "-W"]
    if min_area_km2:
        args.append("-A%g" % min_area_km2)
    segs = _gmt_segments(args)
    rings, unclosed = _join([(_level(h), p) for h, p in segs], True)
    if unclosed:
        raise RuntimeError("%d shoreline pieces of resolution %s did not close" % (unclosed, res))
    return rings


def rivers(res):
    """River lines (class, points): GMT's river classes 0-10 as the levels."""
    segs = _gmt_segments(["-D" + res, "-Ia"])
    lines, _ = _join([(_level(h), p) for h, p in segs], False)
    return lines


def version():
    """The versions of GMT and of the Debian packages of the shorelines."""
    gmt = subprocess.run(["gmt", "--version"], capture_output=True, text=True).stdout.strip()
    pkgs = []
    for p in ("gmt-gshhg-low", "gmt-gshhg-high", "gmt-gshhg-full"):
        r = subprocess.run(["dpkg-query", "-W", "-f=${Version}", p], capture_output=True,
                           text=True)
        if r.returncode == 0 and r.stdout:
            pkgs.append("%s %s" % (p, r.stdout))
    return "GMT %s; %s" % (gmt, ", ".join(pkgs))
