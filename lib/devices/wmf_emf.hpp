// The WMF and EMF writer: a Windows Metafile or an Enhanced Metafile written record
// by record, little-endian on every host. It supports what a plot needs: a pen per colour, move
// and line records, filled polygons and rectangles, and the text colour; the header counters
// are written into the header when the file is closed.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/gate.hpp"

namespace plk {

// The writer state, owned by the record through g->pwmfst.
struct WmfState {
  std::FILE* mfile = nullptr;
  bool menhanced = false;     // EMF, else WMF
  int mxmax = 0, mymax = 0;   // largest x and y drawn (the EMF bounds)
  int mpen = -1;              // selected pen, -1 none
  int mfree = -1;             // the lowest freed handle, -1 none
  int mbrush = -1;            // selected brush
  int mwhite = -1;            // the white brush of the file start
  int mnobj = 0;              // handles handed out (EMF counts the metafile itself as handle 0)
  int mnrec = 0;              // records (EMF)
  std::int64_t msize = 0;     // file size so far: WMF in 16-bit words without the placeable header, EMF in bytes
  int mlittl = 1;             // 1: the host is little-endian (nothing to reverse)
  int mmaxrc = 5;             // largest WMF record in words
  int mred = 0, mgreen = 0, mblue = 0;  // current colour
  int mplace = 0;             // 1: a placeable header precedes the WMF
  int mlowrs = 0;             // 1: the placeable header says 254 units per inch instead of 1440
  int merror = 0;             // 1 after a failed write
  std::uint64_t mused[4] = {};  // handles in use (0..255)
  // The polygon being collected.
  std::int16_t* mpolyx = nullptr;
  std::int16_t* mpolyy = nullptr;
  int mpcap = 0;              // room of the buffer
  int mproom = 0;             // points the polygon being collected may hold
  int mpn = 0;                // points added
};

// Opens `path` (a 257-byte field; the existing-file rule may change it) and writes the file
// start. Returns 0; -1 when the file cannot be created, -2 without memory; or the code 168-170
// of the existing-file rule (its text in cerr).
int qqwmf1(G_PLAKOR* g, int dev, char* path, int w, int h, int little, int placeable, int lowres);
// Writes the file end, patches the header, closes the file and frees the state; a failed write
// or close gives warning 36.
void qqwmf2(G_PLAKOR* g);
void qqwmf3(G_PLAKOR* g, int red, int green, int blue, int width);     // colour: text colour and a new pen
void qqwmf4(G_PLAKOR* g, int x, int y, int pen);                        // path: line (2) or move
void qqwmf5(G_PLAKOR* g, int x, int y, int w, int h, int red, int green, int blue);  // filled rectangle
// polygon: begin (room for x points), add the point (x, y), write it in the current colour
enum WmfPolygonOp { kWmfPolygonBegin = 1, kWmfPolygonPoint = 2, kWmfPolygonEnd = 9 };
void qqwmf6(G_PLAKOR* g, int x, int y, int op);

// The device start of WMF and EMF (enhanced): the page size in device units (WMF falls back to
// plot units where 16 bits do not hold the page), the file, and the EMF background. Warnings 36,
// 53 or 168-170 end the plot (level 0).
void wmfini(G_PLAKOR* g, bool enhanced);
// path in plot units: the point turned into device units (as for the windows), then qqwmf4.
void wmfpnt(G_PLAKOR* g, real x, real y, int pen);
// A filled polygon of n points relative to the plot origin, in the current colour (qqwmf6).
void wmfpoly(G_PLAKOR* g, const real* x, const real* y, int n);

// The record-level operations; each returns what its name says.
int qqCreatePen(WmfState* s, int red, int green, int blue, int width);  // the new handle
int qqCreateBrush(WmfState* s, int red, int green, int blue);          // the new handle
int qqSelectPen(WmfState* s, int handle);                              // the previous pen
int qqSelectBrush(WmfState* s, int handle);                            // the previous brush
void qqDeleteObject(WmfState* s, int handle);
void qqSetTextColor(WmfState* s, int red, int green, int blue);
void qqBitBlk(WmfState* s, int x, int y, int w, int h);
void qqPolygon16(WmfState* s, const std::int16_t* x, const std::int16_t* y, int n);

}  // namespace plk
