#include "app/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>

namespace lcnet {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended reals expected");

using Wide = unsigned __int128;

constexpr std::uint64_t TenTo16 = 10000000000000000;
constexpr std::uint64_t TenTo17 = 100000000000000000;

// |x| = mantissa * 2^power with the mantissa's top bit set, read from the bits of the
// extended real, subnormals normalised.
struct BinaryValue {
  std::uint64_t mantissa;
  int power;
};

BinaryValue BinaryOf(ExtendedFields x) {
  const int biased = x.signAndExponent & 0x7FFF;
  const int power = (biased == 0 ? 1 : biased) - 16383 - 63;
  const int unused = std::countl_zero(x.mantissa);
  return {x.mantissa << unused, power - unused};
}

// How y = |x| * 10^p compares with its integer part plus a half.
enum class Fraction { Zero, BelowHalf, Half, AboveHalf };

struct Scaled {
  std::uint64_t whole;
  Fraction fraction;
};

constexpr std::uint64_t PowerOfFive(int n) {
  std::uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 5;
  return p;
}

// 5^27 is the largest power of five below 2^64.
constexpr int LastShortPower = 27;
constexpr auto ShortPowersOfFive = [] {
  std::array<std::uint64_t, LastShortPower + 1> powers{};
  for (int n = 0; n <= LastShortPower; ++n) powers[n] = PowerOfFive(n);
  return powers;
}();

Fraction FractionOf(bool halfBit, bool belowHalf) {
  if (!halfBit) return belowHalf ? Fraction::BelowHalf : Fraction::Zero;
  return belowHalf ? Fraction::AboveHalf : Fraction::Half;
}

// A natural number of up to 560 limbs of 32 bits, enough for the largest extended real
// (2^16384) and for 5^4951 times a 64-bit integer, the products that scaling forms.
class Natural {
 public:
  static constexpr int MaxLimbs = 560;

  explicit Natural(std::uint64_t v = 0) { Set(v); }

  void Set(std::uint64_t v) {
    limbs_[0] = static_cast<std::uint32_t>(v);
    limbs_[1] = static_cast<std::uint32_t>(v >> 32);
    size_ = limbs_[1] != 0 ? 2 : (limbs_[0] != 0 ? 1 : 0);
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
    Trim();
  }

  void MultiplyByPowerOfFive(int n) {
    constexpr int Step = 13;  // 5^13 is the largest power of five below 2^32
    for (; n >= Step; n -= Step) MultiplyBy(static_cast<std::uint32_t>(PowerOfFive(Step)));
    if (n > 0) MultiplyBy(static_cast<std::uint32_t>(PowerOfFive(n)));
  }

  void ShiftLeft(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int limbs = bits / 32;
    const int rest = bits % 32;
    limbs_[size_] = 0;
    for (int i = size_; i >= 0; --i) {
      const std::uint64_t pair = (std::uint64_t{limbs_[i]} << 32) | (i > 0 ? limbs_[i - 1] : 0);
      limbs_[i + limbs] = static_cast<std::uint32_t>(pair >> (32 - rest));
    }
    std::fill(limbs_, limbs_ + limbs, 0);
    size_ += limbs + 1;
    Trim();
  }

  // this * factor into product.
  void MultipliedBy(std::uint64_t factor, Natural& product) const {
    product = *this;
    product.MultiplyBy(static_cast<std::uint32_t>(factor));
    Natural high = *this;
    high.MultiplyBy(static_cast<std::uint32_t>(factor >> 32));
    high.ShiftLeft(32);
    product.Add(high);
  }

  void Add(const Natural& b) {
    std::uint64_t carry = 0;
    const int n = std::max(size_, b.size_);
    for (int i = 0; i < n; ++i) {
      const std::uint64_t sum = std::uint64_t{i < size_ ? limbs_[i] : 0} + (i < b.size_ ? b.limbs_[i] : 0) + carry;
      limbs_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    size_ = n;
    if (carry != 0) limbs_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // this - b, b not greater.
  void Subtract(const Natural& b) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      std::int64_t d = std::int64_t{limbs_[i]} - (i < b.size_ ? b.limbs_[i] : 0) - borrow;
      borrow = d < 0 ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(d + (borrow << 32));
    }
    Trim();
  }

  friend int Compare(const Natural& a, const Natural& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i)
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    return 0;
  }

  // floor(this / 2^s) (below 2^64) and what the bits below tell of the fraction; s >= 1.
  Scaled ShiftedDown(int s) const {
    std::uint64_t whole = 0;
    for (int bit = 63; bit >= 0; --bit) whole = (whole << 1) | (Bit(s + bit) ? 1 : 0);
    bool below = false;
    for (int i = 0; i < (s - 1) / 32 && !below; ++i) below = limbs_[i] != 0;
    for (int bit = (s - 1) / 32 * 32; bit < s - 1 && !below; ++bit) below = Bit(bit);
    return {whole, FractionOf(Bit(s - 1), below)};
  }

 private:
  bool Bit(int i) const { return i / 32 < size_ && ((limbs_[i / 32] >> (i % 32)) & 1) != 0; }
  void Trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
  }

  std::uint32_t limbs_[MaxLimbs + 2];
  int size_ = 0;
};

// y = m * 2^q * 10^p with p <= 27 and y below 2^64 handled in one 128-bit product; true when
// it applied.
bool ScaleShort(std::uint64_t m, int q, int p, Scaled& out) {
  if (p < 0 || p > LastShortPower) return false;
  const int s = -(q + p);  // y = m * 5^p / 2^s
  if (s < 1 || s > 127) return false;
  const Wide product = Wide{m} * ShortPowersOfFive[p];
  const Wide mask = (Wide{1} << s) - 1;
  const Wide rest = product & mask;
  const Wide half = Wide{1} << (s - 1);
  if ((product >> s) >> 64 != 0) return false;
  out.whole = static_cast<std::uint64_t>(product >> s);
  out.fraction = rest == 0      ? Fraction::Zero
                 : rest < half  ? Fraction::BelowHalf
                 : rest == half ? Fraction::Half
                                : Fraction::AboveHalf;
  return true;
}

// Any other scaling, with natural numbers of as many limbs as it takes.
Scaled ScaleLong(long double a, std::uint64_t m, int q, int p) {
  const int twos = q + p;  // y = m * 5^p * 2^twos
  if (p >= 0) {
    Natural n(m);
    n.MultiplyByPowerOfFive(p);
    if (twos >= 0) {  // an integer: never for a value below 10^18, kept for completeness
      n.ShiftLeft(twos + 1);
      return n.ShiftedDown(1);
    }
    return n.ShiftedDown(-twos);
  }
  // y = numerator / denominator; the quotient is estimated in extended arithmetic and made
  // exact by comparing products.
  Natural numerator(m);
  Natural denominator(1);
  denominator.MultiplyByPowerOfFive(-p);
  if (twos >= 0) numerator.ShiftLeft(twos);
  else denominator.ShiftLeft(-twos);
  const long double estimate = a * std::pow(10.0L, static_cast<long double>(p));
  std::uint64_t whole = estimate < 1 ? 0 : static_cast<std::uint64_t>(std::min(estimate, 1.8e19L));
  Natural product;
  denominator.MultipliedBy(whole, product);
  while (Compare(product, numerator) > 0) {
    product.Subtract(denominator);
    --whole;
  }
  Natural remainder = numerator;
  remainder.Subtract(product);
  while (Compare(remainder, denominator) >= 0) {
    remainder.Subtract(denominator);
    ++whole;
  }
  const bool zero = Compare(remainder, Natural(0)) == 0;
  remainder.ShiftLeft(1);
  const int side = Compare(remainder, denominator);
  if (zero) return {whole, Fraction::Zero};
  return {whole, side < 0 ? Fraction::BelowHalf : (side == 0 ? Fraction::Half : Fraction::AboveHalf)};
}

Scaled Scale(const BinaryValue& v, int p) {
  Scaled scaled{};
  if (ScaleShort(v.mantissa, v.power, p, scaled)) [[likely]]
    return scaled;
  return ScaleLong(std::ldexp(static_cast<long double>(v.mantissa), v.power), v.mantissa, v.power, p);
}

}  // namespace

DecimalDigits SeventeenDigits(long double x) { return SeventeenDigits(FieldsOf(x)); }

DecimalDigits SeventeenDigits(ExtendedFields x) {
  const BinaryValue v = BinaryOf(x);
  // a lies in [2^e, 2^(e+1)); floor(e * log10 2) from a 41-bit fixed-point log10 2 is
  // floor(log10 a) or one off, which the loop below mends.
  const std::int64_t e = v.power + 63;
  int k = static_cast<int>((e * 661971961083LL) >> 41);
  Scaled y{};
  for (;;) {
    y = Scale(v, SignificantDigits - 1 - k);
    if (y.whole >= TenTo17) {
      // One digit too many, the usual miss: y / 10 from the digit it drops and the fraction.
      const std::uint64_t dropped = y.whole % 10;
      y.whole /= 10;
      ++k;
      if (dropped != 5) {
        y.fraction = dropped > 5                                   ? Fraction::AboveHalf
                     : dropped == 0 && y.fraction == Fraction::Zero ? Fraction::Zero
                                                                    : Fraction::BelowHalf;
      } else {
        y.fraction = y.fraction == Fraction::Zero ? Fraction::Half : Fraction::AboveHalf;
      }
      if (y.whole < TenTo17) break;
    } else if (y.whole < TenTo16) {
      --k;
    } else {
      break;
    }
  }
  std::uint64_t digits = y.whole;
  if (y.fraction == Fraction::AboveHalf || (y.fraction == Fraction::Half && (digits & 1) != 0)) ++digits;
  if (digits == TenTo17) {
    digits = TenTo16;
    ++k;
  }
  return {digits, k};
}

}  // namespace lcnet
