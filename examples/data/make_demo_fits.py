#!/usr/bin/python3
"""Write examples/data/galaxy.fits, the FITS image of the demo's image page (astropy.io.fits).

Usage: make_demo_fits.py   (Debian's /usr/bin/python3 with python3-astropy and numpy)

A synthetic picture, made here and free of any licence: an inclined exponential disc with two
spiral arms, a bulge and a few point sources on a faint background with noise, 128 x 96 pixels
of 16-bit integers with BZERO 2000 and BSCALE 0.25 (the reader hands out the stored integers;
the demo applies the scaling).
"""
import os

import numpy as np
from astropy.io import fits

W, H = 128, 96
y, x = np.mgrid[0:H, 0:W].astype(np.float64)
dx, dy = (x - 64) / 1.0, (y - 48) / 0.6
r = np.hypot(dx, dy)
theta = np.arctan2(dy, dx)
arms = 1 + 0.6 * np.cos(2 * theta - r / 6.0)
image = 900 * np.exp(-r / 14.0) * arms + 2500 * np.exp(-(r / 4.0) ** 2)
for sx, sy, f in ((20, 15, 1800), (110, 80, 1200), (95, 20, 700)):
    image += f * np.exp(-((x - sx) ** 2 + (y - sy) ** 2) / 3.0)
image += 40 + np.random.default_rng(3).normal(0, 6, image.shape)
hdu = fits.PrimaryHDU(np.round((image - 2000.0) / 0.25).astype(np.int16))
hdu.header["BZERO"] = 2000.0
hdu.header["BSCALE"] = 0.25
hdu.header["OBJECT"] = "Synthetic spiral"
hdu.header["BUNIT"] = "counts"
hdu.writeto(os.path.join(os.path.dirname(os.path.abspath(__file__)), "galaxy.fits"), overwrite=True)
