#include "model/transient_terms.h"

#include <immintrin.h>

#include <cstdint>

#include "model/tabled_trig.h"

namespace lcnet {

namespace {

namespace table = tabled_trig_detail;

// The table step pi / 256 once more, for doubles: 26 bits, so that n times it is exact for
// every step number below 2^27, then two parts of 53 bits, together good to 2^-140.
constexpr double Step1 = 0x3243f6bp-32;
constexpr double Step2 = -0x1dde973dcb3b3ap-86;
constexpr double Step3 = 0x18a2e03707344ap-140;
constexpr double ArgumentLimit = 0x1p20;
// Smallest argument size at which the rounding to the extended type is followed here; smaller
// ones (other than 0) go to the terms one by one.
constexpr double ArgumentFloor = 0x1p-960;

struct Vectors {
  __m256d high;
  __m256d low;
};

// a + b = sum + error exactly.
__attribute__((target("avx2,fma"))) inline __m256d TwoSum(__m256d a, __m256d b, __m256d& error) {
  const __m256d sum = _mm256_add_pd(a, b);
  const __m256d bPart = _mm256_sub_pd(sum, a);
  const __m256d aPart = _mm256_sub_pd(sum, bPart);
  error = _mm256_add_pd(_mm256_sub_pd(a, aPart), _mm256_sub_pd(b, bPart));
  return sum;
}

// The extended real nearest sum + error, where the pair is the exact sum of the 48-bit product
// and the phase: the error rounded to the last place the extended type has at the result. That
// place is 2^-63 of the binade of the sum, or half of it where the sum is a power of two and
// the error takes the result below it. Adding and removing 1.5 * 2^52 places rounds to it,
// the tie to the even last place as the x87 unit does.
__attribute__((target("avx2,fma"))) inline __m256d ExtendedError(__m256d sum, __m256d error) {
  const __m256i sumBits = _mm256_castpd_si256(sum);
  const __m256i errorBits = _mm256_castpd_si256(error);
  const __m256i zero = _mm256_setzero_si256();
  const __m256d binade =
      _mm256_castsi256_pd(_mm256_and_si256(sumBits, _mm256_set1_epi64x(0x7ff0000000000000)));
  const __m256i powerOfTwo = _mm256_cmpeq_epi64(
      _mm256_and_si256(sumBits, _mm256_set1_epi64x(0x000fffffffffffff)), zero);
  const __m256i opposite = _mm256_cmpgt_epi64(zero, _mm256_xor_si256(sumBits, errorBits));
  const __m256d nonzero = _mm256_cmp_pd(error, _mm256_setzero_pd(), _CMP_NEQ_OQ);
  const __m256d below = _mm256_and_pd(
      _mm256_castsi256_pd(_mm256_and_si256(powerOfTwo, opposite)), nonzero);
  const __m256d factor =
      _mm256_blendv_pd(_mm256_set1_pd(0x1.8p-11), _mm256_set1_pd(0x1.8p-12), below);
  const __m256d shift = _mm256_mul_pd(binade, factor);
  return _mm256_sub_pd(_mm256_add_pd(error, shift), shift);
}

// Four terms from entry first on; entries holds them (a copy, padded, for the last group).
// ok is cleared in the lanes of arguments outside the range.
__attribute__((target("avx2,fma"))) inline Vectors FourTerms(bool sine, int first,
                                                             const SpectrumEntry* entries,
                                                             __m256d t, __m256d dw,
                                                             __m256d& ok) {
  const __m256d cells = _mm256_add_pd(_mm256_set_pd(first + 3, first + 2, first + 1, first),
                                      _mm256_set1_pd(0.5));
  // (i + 0.5) dw is exact in a double; rounded once to single, as the kernels do.
  const __m256d u = _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(cells, dw)));
  const __m256 pairs = _mm256_loadu_ps(&entries[0].magnitude);
  const __m256 phases = _mm256_permutevar8x32_ps(pairs, _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6));
  const __m256d phase = _mm256_cvtps_pd(_mm256_castps256_ps128(phases));
  const __m256d product = _mm256_mul_pd(u, t);  // exact: 24 by 24 bits
  __m256d sumError;
  const __m256d x = TwoSum(product, phase, sumError);
  const __m256d xLow = ExtendedError(x, sumError);  // x + xLow is the extended argument

  const __m256d size = _mm256_andnot_pd(_mm256_set1_pd(-0.0), x);
  const __m256d inRange = _mm256_and_pd(
      _mm256_cmp_pd(size, _mm256_set1_pd(ArgumentLimit), _CMP_LT_OQ),
      _mm256_or_pd(_mm256_cmp_pd(size, _mm256_set1_pd(ArgumentFloor), _CMP_GE_OQ),
                   _mm256_cmp_pd(size, _mm256_setzero_pd(), _CMP_EQ_OQ)));
  ok = _mm256_and_pd(ok, inRange);

  // x = n pi / 256 + r, r = rHigh + rLow.
  const __m256d rounding = _mm256_set1_pd(table::RoundingShift);
  const __m256d shifted = _mm256_fmadd_pd(x, _mm256_set1_pd(table::StepsPerRadian), rounding);
  const __m256d n = _mm256_sub_pd(shifted, rounding);
  const __m256d reduced1 = _mm256_fnmadd_pd(n, _mm256_set1_pd(Step1), x);  // exact
  const __m256d step2 = _mm256_set1_pd(Step2);
  const __m256d product2 = _mm256_mul_pd(n, step2);
  const __m256d product2Error = _mm256_fmsub_pd(n, step2, product2);
  const __m256d product3 = _mm256_mul_pd(n, _mm256_set1_pd(Step3));
  __m256d reducedError;
  const __m256d rHigh =
      TwoSum(reduced1, _mm256_sub_pd(_mm256_setzero_pd(), product2), reducedError);
  const __m256d rLow = _mm256_add_pd(
      _mm256_sub_pd(_mm256_sub_pd(reducedError, product2Error), product3), xLow);

  // The table entries of the four step numbers, transposed into vectors.
  const __m256i index = _mm256_and_si256(_mm256_castpd_si256(shifted),
                                         _mm256_set1_epi64x(table::TableSize - 1));
  const __m128i index01 = _mm256_castsi256_si128(index);
  const __m128i index23 = _mm256_extracti128_si256(index, 1);
  const table::TableEntry* entry = table::TurnTable.data();
  const __m256d row0 = _mm256_loadu_pd(&entry[_mm_cvtsi128_si64(index01)].sinHigh);
  const __m256d row1 = _mm256_loadu_pd(&entry[_mm_extract_epi64(index01, 1)].sinHigh);
  const __m256d row2 = _mm256_loadu_pd(&entry[_mm_cvtsi128_si64(index23)].sinHigh);
  const __m256d row3 = _mm256_loadu_pd(&entry[_mm_extract_epi64(index23, 1)].sinHigh);
  const __m256d even01 = _mm256_unpacklo_pd(row0, row1);
  const __m256d odd01 = _mm256_unpackhi_pd(row0, row1);
  const __m256d even23 = _mm256_unpacklo_pd(row2, row3);
  const __m256d odd23 = _mm256_unpackhi_pd(row2, row3);
  const __m256d sinHigh = _mm256_permute2f128_pd(even01, even23, 0x20);
  const __m256d sinLow = _mm256_permute2f128_pd(odd01, odd23, 0x20);
  const __m256d cosHigh = _mm256_permute2f128_pd(even01, even23, 0x31);
  const __m256d cosLow = _mm256_permute2f128_pd(odd01, odd23, 0x31);

  // sin r - r and cos r - 1 of rHigh, as in TabledSin.
  const __m256d z = _mm256_mul_pd(rHigh, rHigh);
  __m256d s = _mm256_fmadd_pd(z, _mm256_set1_pd(-1.0 / 5040), _mm256_set1_pd(1.0 / 120));
  s = _mm256_fmadd_pd(z, s, _mm256_set1_pd(-1.0 / 6));
  const __m256d sinMinusR = _mm256_mul_pd(_mm256_mul_pd(rHigh, z), s);
  __m256d c = _mm256_fmadd_pd(z, _mm256_set1_pd(-1.0 / 720), _mm256_set1_pd(1.0 / 24));
  c = _mm256_fmadd_pd(z, c, _mm256_set1_pd(-0.5));
  const __m256d cosMinusOne = _mm256_mul_pd(z, c);

  // f(x) = a cos r + b sin r with (a, b) = (sin, cos) of the entry for the sine and
  // (cos, -sin) for the cosine; sin r = rHigh + rLow + (sin r - r) + rLow (cos r - 1) and
  // cos r = 1 + (cos r - 1) - rLow rHigh, to the places that matter here.
  const __m256d negate = _mm256_set1_pd(-0.0);
  const __m256d aHigh = sine ? sinHigh : cosHigh;
  const __m256d aLow = sine ? sinLow : cosLow;
  const __m256d bHigh = sine ? cosHigh : _mm256_xor_pd(sinHigh, negate);
  const __m256d bLow = sine ? cosLow : _mm256_xor_pd(sinLow, negate);
  const __m256d main = _mm256_mul_pd(bHigh, rHigh);
  const __m256d mainError = _mm256_fmsub_pd(bHigh, rHigh, main);
  __m256d sumLow;
  const __m256d high = TwoSum(aHigh, main, sumLow);
  const __m256d sinRest =
      _mm256_add_pd(_mm256_add_pd(rLow, sinMinusR), _mm256_mul_pd(rLow, cosMinusOne));
  const __m256d cosRest = _mm256_fnmadd_pd(rLow, rHigh, cosMinusOne);
  __m256d low = _mm256_add_pd(sumLow, aLow);
  low = _mm256_add_pd(low, mainError);
  low = _mm256_fmadd_pd(bLow, rHigh, low);
  low = _mm256_fmadd_pd(bHigh, sinRest, low);
  low = _mm256_fmadd_pd(aHigh, cosRest, low);
  return {high, low};
}

// Two groups of values in memory: a group joins the single-precision sum while the vector
// unit works on the next one, so that the x87 additions, which wait for one another, overlap
// that work. In an array the values keep places of their own; passed through one stack slot
// with the rounding of the sum, as the compiler first placed them, each group waited for the
// additions of the one before.
struct GroupBuffer {
  alignas(32) double high[2][4];
  alignas(32) double low[2][4];
  const SpectrumEntry* entries[2];
  int count[2];
};

__attribute__((target("avx2,fma"))) inline void Store(GroupBuffer& buffer, int slot,
                                                      const Vectors& v,
                                                      const SpectrumEntry* entries, int count) {
  _mm256_store_pd(buffer.high[slot], v.high);
  _mm256_store_pd(buffer.low[slot], v.low);
  buffer.entries[slot] = entries;
  buffer.count[slot] = count;
}

inline void Accumulate(float& sum, const GroupBuffer& buffer, int slot) {
  for (int k = 0; k < buffer.count[slot]; ++k) {
    const long double value = static_cast<long double>(buffer.high[slot][k]) + buffer.low[slot][k];
    sum = static_cast<float>(sum + buffer.entries[slot][k].magnitude * value);
  }
}

__attribute__((target("avx2,fma"))) bool VectorTermSumAvx2(bool sine, float t, const Spectrum& s,
                                                          float dw, float& sum) {
  const __m256d time = _mm256_set1_pd(t);
  const __m256d step = _mm256_set1_pd(dw);
  __m256d ok = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  GroupBuffer buffer;
  SpectrumEntry padded[4] = {};
  float running = 0;
  int group = 0;
  for (int first = 0; first < SpectrumSize; first += 4, ++group) {
    const int count = first + 4 <= SpectrumSize ? 4 : SpectrumSize - first;
    const SpectrumEntry* entries = &s[first];
    if (count < 4) {
      for (int k = 0; k < count; ++k) padded[k] = s[first + k];
      entries = padded;
    }
    Store(buffer, group & 1, FourTerms(sine, first, entries, time, step, ok), entries, count);
    if (group > 0) Accumulate(running, buffer, (group - 1) & 1);
  }
  Accumulate(running, buffer, (group - 1) & 1);
  sum = running;
  return _mm256_movemask_pd(ok) == 0xf;
}

__attribute__((target("avx2,fma"))) bool VectorTermValuesAvx2(
    bool sine, float t, const Spectrum& s, float dw,
    std::array<long double, SpectrumSize>& values) {
  const __m256d time = _mm256_set1_pd(t);
  const __m256d step = _mm256_set1_pd(dw);
  __m256d ok = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  for (int first = 0; first < SpectrumSize; first += 4) {
    SpectrumEntry padded[4] = {};
    for (int k = 0; k < 4 && first + k < SpectrumSize; ++k) padded[k] = s[first + k];
    GroupBuffer buffer;
    Store(buffer, 0, FourTerms(sine, first, padded, time, step, ok), padded, 4);
    for (int k = 0; k < 4 && first + k < SpectrumSize; ++k) {
      values[first + k] = static_cast<long double>(buffer.high[0][k]) + buffer.low[0][k];
    }
  }
  return _mm256_movemask_pd(ok) == 0xf;
}

bool HasVectorUnit() {
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
  return has;
}

}  // namespace

bool VectorTermValues(TermFunction function, float t, const Spectrum& s, float dw,
                      std::array<long double, SpectrumSize>& values) {
  if (!HasVectorUnit()) return false;
  return VectorTermValuesAvx2(function == TermFunction::Sine, t, s, dw, values);
}

bool VectorTermSum(TermFunction function, float t, const Spectrum& s, float dw, float& sum) {
  if (!HasVectorUnit()) return false;
  return VectorTermSumAvx2(function == TermFunction::Sine, t, s, dw, sum);
}

}  // namespace lcnet
