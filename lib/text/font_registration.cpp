// The font routines: each selects one font of the catalogue and registers its six sets.
#include "text/font_registration.hpp"

#include "generated/bodies/fonts.hpp"
#include "text/font_sets.hpp"

namespace plk {

// Selecting a stroke font resets the slot table in the state record and then fills it one slot
// after another. register_font calls lcinit and then lcsets once per catalogue slot, and the named
// font routines just pass their catalogue id. nindld counts the registered slots and nkeyld the
// index entries so far, so the order of the lcsets calls decides which slot is filled. The first
// slot must bring its own tables, because later ones may borrow them.
bool lcinit(G_PLAKOR* g, int id) {
  const FontInfo* f = find_font(id);
  if (f == nullptr) return false;
  g->ipsfnt = 0;
  g->nindld = 0;
  g->nkeyld = 0;
  g->iswopt = 0;
  g->ialf = id;
  for (int s = 0; s < kFontSlots; ++s) {
    const FontSlot& slot = f->slots[s];
    g->npxalf[s] = slot.npx;
    g->npyalf[s] = slot.npy;
    g->xfspc[s] = static_cast<real>(slot.xfspc);
    g->iopalf[s] = slot.iopalf;
    // The slot stays empty until lcsets registers it.
    g->ixalpt[s] = nullptr;
    g->iyalpt[s] = nullptr;
    g->ikeypt[s] = nullptr;
    g->ipkalf[s] = 0;
    g->istalf[s] = 0;
    g->istlen[s] = 0;
    g->istdat[s] = 0;
  }
  g->xfixfc = static_cast<real>(f->xfixfc);
  g->nblksp = f->nblksp;
  return true;
}

void lcsets(G_PLAKOR* g, const int16_t* xtable, const int16_t* ytable, int32_t ncoord, const int16_t* index,
            int32_t nindex, int32_t nchars) {
  if (g->nindld < 0 || g->nindld >= kFontSlots) return;
  const int s = g->nindld;
  if (ncoord != 0) {
    // The const is cast away only to fit the field type; the tables are constant and must not be
    // written through these pointers.
    g->ixalpt[s] = const_cast<int16_t*>(xtable);
    g->iyalpt[s] = const_cast<int16_t*>(ytable);
    g->ipkalf[s] = ncoord > 0 ? 1 : 0;
  } else {
    g->ixalpt[s] = g->ixalpt[0];
    g->iyalpt[s] = g->iyalpt[0];
    g->ipkalf[s] = g->ipkalf[0];
  }
  g->ikeypt[s] = nindex != 0 ? const_cast<int16_t*>(index) : g->ikeypt[0];
  g->istdat[s] = nindex != 0 ? nindex : g->istdat[0];
  // Start of the slot's entries in the running count: after a first slot of 500 entries the second
  // starts at 500. A slot that borrows the index shares start 0.
  g->istalf[s] = nindex != 0 ? g->nkeyld : 0;
  g->istlen[s] = nchars;
  g->nindld = s + 1;
  g->nkeyld += nindex;
}

bool register_font(G_PLAKOR* g, int id) {
  if (!lcinit(g, id)) return false;
  const FontInfo* f = find_font(id);
  for (const FontSlot& slot : f->slots) {
    const FontSet& set = *slot.set;
    lcsets(g, set.xtable, set.ytable, set.ncoord, set.index, set.nindex, set.nchars);
  }
  return true;
}

void plkalf(G_PLAKOR* g) { register_font(g, 1); }
void complx(G_PLAKOR* g) { register_font(g, 3); }
void simplx(G_PLAKOR* g) { register_font(g, 4); }
void duplx(G_PLAKOR* g) { register_font(g, 5); }
void triplx(G_PLAKOR* g) { register_font(g, 6); }
void gothic(G_PLAKOR* g) { register_font(g, 7); }
void helve(G_PLAKOR* g) { register_font(g, 11); }
void helves(G_PLAKOR* g) { register_font(g, 12); }
void helvet(G_PLAKOR* g) { register_font(g, 13); }
void serif(G_PLAKOR* g) { register_font(g, 14); }

}  // namespace plk
