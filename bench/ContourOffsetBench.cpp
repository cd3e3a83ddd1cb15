// The tool-radius correction on the reference polygon set: 10,000 simple polygons (stars and
// blobs, 2,754,028 vertices in integer micrometres), each a closed contour of its own in row 1,
// offset by +1.5 mm and by -1.5 mm. Only the offset stage is timed; the total area of the
// corrected paths and the count of failed contours are printed beside the reference figures.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "job/JobLoadFlags.h"
#include "preview/cam/CamGeometry.h"
#include "preview/cam/CamModel.h"
#include "preview/cam/ContourOffset.h"
#include "preview/cam/ContourShaping.h"
#include "settings/ParamKeys.h"
#include "settings/ParamTable.h"

namespace {

// Python 3's random.Random(1): MT19937 seeded by init_by_array([1]).
class PythonRandom {
 public:
  // Seeds with the fixed start value, then runs the two mixing passes for the one-word key [1];
  // the final write to word 0 matches that algorithm, so the stream equals Python's.
  PythonRandom() {
    Init(19650218u);
    uint32_t i = 1, j = 0;
    const uint32_t key[1] = {1};
    for (int k = kN; k; --k) {
      mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525u)) + key[j] + j;
      // Past the end, i wraps to 1 and word 0 takes the last word.
      if (++i >= kN) mt_[0] = mt_[kN - 1], i = 1;
      // With a key of one word, j is always 0.
      if (++j >= 1) j = 0;
    }
    for (int k = kN - 1; k; --k) {
      mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941u)) - i;
      if (++i >= kN) mt_[0] = mt_[kN - 1], i = 1;
    }
    mt_[0] = 0x80000000u;
  }
  double Random() {
    // A 27-bit and a 26-bit draw form a 53-bit integer (a times 2^26 plus b), divided by 2^53 into
    // [0, 1).
    const uint32_t a = Next() >> 5, b = Next() >> 6;
    return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
  }
  double Uniform(double x, double y) { return x + (y - x) * Random(); }
  // Rejection sampling on the top k bits, k being the bit length of n: for 50..500, n is 451, k is
  // 9, and draws from 451 to 511 are repeated.
  int RandInt(int x, int y) {
    const uint32_t n = static_cast<uint32_t>(y - x + 1);
    int k = 0;
    while ((n >> k) != 0) ++k;
    uint32_t r = Next() >> (32 - k);
    while (r >= n) r = Next() >> (32 - k);
    return x + static_cast<int>(r);
  }

 private:
  static constexpr int kN = 624, kM = 397;
  // The loop leaves index_ at kN, so the first Next regenerates the whole state.
  void Init(uint32_t s) {
    mt_[0] = s;
    for (index_ = 1; index_ < kN; ++index_) mt_[index_] = 1812433253u * (mt_[index_ - 1] ^ (mt_[index_ - 1] >> 30)) + index_;
  }
  uint32_t Next() {
    // Regenerates all 624 words at once when the previous batch is used up.
    if (index_ >= kN) {
      for (int k = 0; k < kN; ++k) {
        const uint32_t y = (mt_[k] & 0x80000000u) | (mt_[(k + 1) % kN] & 0x7fffffffu);
        mt_[k] = mt_[(k + kM) % kN] ^ (y >> 1) ^ ((y & 1u) ? 0x9908b0dfu : 0u);
      }
      index_ = 0;
    }
    uint32_t y = mt_[index_++];
    // Tempering of each output word, as MT19937 specifies.
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
  }
  std::array<uint32_t, kN> mt_{};
  uint32_t index_ = kN + 1;
};

using Polygon = std::vector<std::array<int64_t, 2>>;

std::vector<Polygon> ReferencePolygons() {
  constexpr double kPi = 3.141592653589793;
  PythonRandom rng;
  std::vector<Polygon> out;
  for (int k = 0; k < 10000; ++k) {
    // Centres lie on a 100 by 100 grid of 110000-wide cells, jittered up to 2000 each way. The
    // order of every draw is part of the reference set, so any reordering changes the polygons and
    // the printed md5.
    const double cx = (k % 100) * 110000 + 55000 + rng.RandInt(-2000, 2000);
    const double cy = (k / 100) * 110000 + 55000 + rng.RandInt(-2000, 2000);
    const int n = rng.RandInt(50, 500);
    const double base = rng.Uniform(8000, 45000);
    std::vector<double> angles(n);
    // Each angle gets a jitter under 0.8 of a step, so angles strictly increase and, with a
    // positive radius, the outline never crosses itself.
    for (int i = 0; i < n; ++i) angles[i] = (i + rng.Uniform(0, 0.8)) * 2 * kPi / n;
    struct Wave {
      int f;
      double amp, ph;
    } waves[3];
    for (Wave& w : waves) {
      w.f = rng.RandInt(2, 7);
      w.amp = rng.Uniform(0.05, 0.2);
      w.ph = rng.Uniform(0, 6.3);
    }
    Polygon p;
    for (int i = 0; i < n; ++i) {
      const double a = angles[i];
      double r;
      // Even k gives stars with a random radius per vertex. Odd k gives blobs from three sine
      // waves whose amplitudes add to at most 0.6, so the radius stays positive.
      if (k % 2 == 0) {
        r = base * rng.Uniform(0.35, 1.0);
      } else {
        double sum = 0;
        for (const Wave& w : waves) sum = sum + w.amp * std::sin(w.f * a + w.ph);
        r = base * (1 + sum);
      }
      p.push_back({static_cast<int64_t>(std::nearbyint(cx + r * std::cos(a))),
                   static_cast<int64_t>(std::nearbyint(cy + r * std::sin(a)))});
    }
    out.push_back(std::move(p));
  }
  return out;
}

std::string TextForm(const std::vector<Polygon>& polygons) {
  // One count line, then one line per polygon with its vertex count and coordinates; this text is
  // what the md5 is taken of.
  std::string s = std::to_string(polygons.size()) + "\n";
  for (const Polygon& p : polygons) {
    s += std::to_string(p.size());
    for (const auto& v : p) s += " " + std::to_string(v[0]) + " " + std::to_string(v[1]);
    s += "\n";
  }
  return s;
}

// RFC 1321.
std::string Md5(const std::string& text) {
  static const uint32_t kS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                  5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                  4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                  6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
  uint32_t kK[64];
  // The 64 additive constants are computed as floor(|sin(i+1)| * 2^32) instead of listed.
  for (int i = 0; i < 64; ++i) kK[i] = static_cast<uint32_t>(std::floor(std::fabs(std::sin(i + 1.0)) * 4294967296.0));
  std::string m = text;
  const uint64_t bits = static_cast<uint64_t>(text.size()) * 8;
  // Padding: one 0x80 byte, zeros up to 56 mod 64, then the bit length in little-endian order.
  m += static_cast<char>(0x80);
  while (m.size() % 64 != 56) m += '\0';
  for (int i = 0; i < 8; ++i) m += static_cast<char>((bits >> (8 * i)) & 0xff);
  uint32_t h[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
  for (size_t off = 0; off < m.size(); off += 64) {
    uint32_t w[16];
    for (int i = 0; i < 16; ++i)
      w[i] = uint32_t(uint8_t(m[off + 4 * i])) | uint32_t(uint8_t(m[off + 4 * i + 1])) << 8 |
             uint32_t(uint8_t(m[off + 4 * i + 2])) << 16 | uint32_t(uint8_t(m[off + 4 * i + 3])) << 24;
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (int i = 0; i < 64; ++i) {
      uint32_t f;
      int g;
      if (i < 16) f = (b & c) | (~b & d), g = i;
      else if (i < 32) f = (d & b) | (~d & c), g = (5 * i + 1) % 16;
      else if (i < 48) f = b ^ c ^ d, g = (3 * i + 5) % 16;
      else f = c ^ (b | ~d), g = (7 * i) % 16;
      const uint32_t t = d;
      d = c;
      c = b;
      const uint32_t x = a + f + kK[i] + w[g];
      // Rotates x left by kS[i] bits before adding it to b.
      b = b + ((x << kS[i]) | (x >> (32 - kS[i])));
      a = t;
    }
    h[0] += a, h[1] += b, h[2] += c, h[3] += d;
  }
  char out[33];
  // Digest bytes are written little-endian from h[0] to h[3].
  for (int i = 0; i < 16; ++i) std::snprintf(out + 2 * i, 3, "%02x", (h[i / 4] >> (8 * (i % 4))) & 0xff);
  return out;
}

const std::vector<Polygon>& Polygons() {
  // Built and hashed once on first use; the comparison is only printed, and a mismatch does not
  // stop the benchmark.
  static const std::vector<Polygon> polygons = [] {
    std::vector<Polygon> p = ReferencePolygons();
    const std::string md5 = Md5(TextForm(p));
    std::printf("reference input md5 %s (%s)\n", md5.c_str(),
                md5 == "aadaa560e48664acfb598dbec5974d61" ? "matches" : "DIFFERS");
    return p;
  }();
  return polygons;
}

// Every polygon a closed contour of row 1, started as the contour search would start it.
void BuildModel(const std::vector<Polygon>& polygons) {
  InitCamModel();
  // Rows[1].Contours is the ring head, since CorrectedArea walks from its Next back to it.
  CamContour* contours = CamModel.Rows[1].Contours;
  for (const Polygon& p : polygons) {
    CamContour* c = NewCamContour();
    CamLine* first = nullptr;
    for (size_t i = 0; i < p.size(); ++i) {
      CamLine* l = NewCamLine();
      const auto& a = p[i];
      // The index after the last vertex wraps to 0, so the final line closes the polygon.
      const auto& b = p[(i + 1) % p.size()];
      l->X1 = int32_t(a[0]), l->Y1 = int32_t(a[1]), l->X2 = int32_t(b[0]), l->Y2 = int32_t(b[1]);
      l->ExactX1 = l->X1, l->ExactY1 = l->Y1, l->ExactX2 = l->X2, l->ExactY2 = l->Y2;
      l->Tool = 1;
      // The first line is the ring's start; every later line is linked in before it.
      if (first)
        LinkLineBeforeInBothRings(l, first);
      else
        first = l;
    }
    c->First = first;
    LinkContourBefore(c, contours);
  }
  StartContoursAtLongest();
  NumberCamElements();
}

// Shoelace area of every corrected path (chain ring); a contour without one adds nothing.
double CorrectedArea(int& failed) {
  double total = 0;
  failed = 0;
  CamContour* s = CamModel.Rows[1].Contours;
  for (CamContour* c = s->Next; c != s; c = c->Next) {
    // A chain ring of one line pointing to itself counts as a failed correction and adds no area.
    if (c->First->ChainNext == c->First) {
      ++failed;
      continue;
    }
    double twice = 0;
    const CamLine* l = c->First;
    do {
      // Summing the endpoint cross products around the closed chain gives twice the signed area,
      // which fabs makes positive.
      twice += l->ExactX1 * l->ExactY2 - l->ExactX2 * l->ExactY1;
      l = l->ChainNext;
    } while (l != c->First);
    total += std::fabs(twice) / 2;
  }
  return total;
}

void BM_ContourOffset(benchmark::State& state) {
  const bool inside = state.range(0) != 0;
  const std::vector<Polygon>& polygons = Polygons();
  ResetParamTable();
  ParamTable[P::MA].value = 3;
  ParamTable[P::KMRADIUS1].value = 1500;
  ParamTable[P::KMINNEN1].value = inside ? 1 : 0;
  // The reference totals for the two offsets, used by "area diff %".
  const double reference = inside ? 1.37015e13 : 2.58374e13;
  for (auto _ : state) {
    // Building and measuring are paused, so only OffsetContours is timed.
    state.PauseTiming();
    CamCancelled = 0;
    BuildModel(polygons);
    state.ResumeTiming();
    OffsetContours();
    state.PauseTiming();
    int failed = 0;
    const double area = CorrectedArea(failed);
    state.counters["area um2"] = area;
    // Example: an area of 2.6e13 against 2.58374e13 reports about +0.63 %.
    state.counters["area diff %"] = (area - reference) / reference * 100;
    state.counters["failed contours"] = failed;
    FreeCamModel();
    state.ResumeTiming();
  }
}

}  // namespace

// 0: +1.5 mm (reference 3.85 s, area 2.58374e13), 1: -1.5 mm (reference 5.69 s, 1.37015e13).
BENCHMARK(BM_ContourOffset)->Arg(0)->Arg(1)->Unit(benchmark::kSecond)->Iterations(1);

BENCHMARK_MAIN();
