/* The texts of the text benchmarks: text i of 100 characters, letters, digits and blanks in an
   order that changes with i. Plain C, shared by the Plakor and the PLplot benchmark. */
#ifndef PLAKOR_BENCH_TEXT_SAMPLE_H
#define PLAKOR_BENCH_TEXT_SAMPLE_H

enum { kTextSampleLength = 100 };

static inline void text_sample(int i, char out[kTextSampleLength + 1]) {
  static const char chars[] = "The quick brown fox jumps over the lazy dog 0123456789 AMBURG";
  const int n = (int)sizeof chars - 1;
  for (int k = 0; k < kTextSampleLength; ++k) out[k] = chars[(i * 7 + k * 3) % n];
  out[0] = 'T';  /* no leading or trailing blank: every character counts */
  out[kTextSampleLength - 1] = '.';
  out[kTextSampleLength] = 0;
}

#endif
