/*
 * Turns a filter request into a ladder of real parts in one pass that keeps no state between
 * calls. The request is checked as a whole, the order is taken or searched for, the load is
 * settled, and the family's prototype is made for a shunt first arm. A series first arm is reached
 * by taking the dual afterwards. Each branch is then scaled or transformed for the response and,
 * if asked, rounded. The order search, the elliptic synthesis and the reported stopband loss share
 * one normalised stopband edge, so they speak of the same point.
 */
#include "model/design/filter_design.h"

#include <cmath>

#include "model/design/bessel_prototype.h"
#include "model/design/closed_form_prototypes.h"
#include "model/design/elliptic_prototype.h"
#include "model/design/preferred_values.h"
#include "model/eng_number.h"

namespace lcnet {

namespace {

constexpr long double TwoPi = 6.283185307179586476925286766559005768L;

// Six significant digits for the error texts: 36.8912345 reads 36.8912. Sign, digits and exponent
// together stay well inside the 32 characters.
std::string Number(long double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6Lg", v);
  return text;
}

bool NeedsRipple(FilterFamily f) { return f == FilterFamily::Chebyshev || f == FilterFamily::Elliptic; }
bool IsBand(FilterResponse r) { return r == FilterResponse::Bandpass || r == FilterResponse::Bandstop; }

// The stopband edge of the low-pass prototype (rad/s, pass-band edge 1).
long double PrototypeStopband(const FilterRequest& request) {
  // The ratio is turned over for high-pass and band-stop, so a valid request gives an edge above 1
  // in each response: high-pass with cut-off 1 MHz and stopband 400 kHz gives 2.5. Widths can be
  // divided directly because a band's two edges have the product centre squared, and the band
  // mapping then takes both to width / bandwidth.
  switch (request.response) {
    case FilterResponse::Lowpass: return request.stopbandHz / request.cutoffHz;
    case FilterResponse::Highpass: return request.cutoffHz / request.stopbandHz;
    case FilterResponse::Bandpass: return request.stopbandHz / request.bandwidthHz;
    case FilterResponse::Bandstop: return request.bandwidthHz / request.stopbandHz;
  }
  return 0;
}

// This is 10^(rippleDb / 10) - 1; expm1 keeps the digits that subtracting 1 would lose for a small
// ripple. 0.5 dB gives about 0.1220.
long double RippleFactorSquared(long double rippleDb) { return std::expm1(rippleDb * std::log(10.0L) / 10); }

// The loss at the prototype's stopband edge for an order, referred to the direct connection
// of source and load as the analysis refers it.
long double LossAtEdge(const FilterRequest& request, int order, long double edge) {
  // The edge must be above 1, which CheckRequest ensures; acosh below has no real value under 1.
  switch (request.family) {
    case FilterFamily::Butterworth: return 10 * std::log10(1 + std::pow(edge, 2.0L * order));
    case FilterFamily::Chebyshev: {
      // An even order stands at zero frequency with its full ripple, the mismatch of its
      // load, to which the loss is referred.
      const long double t = std::cosh(order * std::acosh(edge));
      const long double eps2 = RippleFactorSquared(request.rippleDb);
      // The term taken off equals the ripple in dB. Order 2 at edge 2 with 0.5 dB: t = 7, 10 *
      // log10(1 + 0.1220 * 49) = 8.44 dB, less 0.5 dB leaves 7.94 dB.
      return 10 * std::log10(1 + eps2 * t * t) - (order % 2 == 0 ? 10 * std::log10(1 + eps2) : 0);
    }
    case FilterFamily::Bessel: {
      const QuadPolynomial theta = ScaledBesselPolynomial(order);
      QuadComplex v{0, 0};
      // Horner's rule from the highest power down to the constant term theta[0], evaluating the
      // polynomial at j * edge. The decrement inside the test lets the unsigned index finish after
      // element 0 without wrapping into the loop.
      for (std::size_t i = theta.size(); i-- > 0;) v = v * QuadComplex{0, edge} + QuadComplex{theta[i], 0};
      // Dividing by theta[0] squared refers the loss to zero frequency, so a factor common to the
      // coefficients cancels. The narrowing to long double waits until the ratio is formed.
      const QuadReal ratio = (v.re * v.re + v.im * v.im) / (theta[0] * theta[0]);
      return 10 * std::log10(static_cast<long double>(ratio));
    }
    case FilterFamily::Elliptic: return EllipticResponse(order, request.rippleDb, edge).stopbandLossDb;
  }
  return 0;
}

// The text is formatted from the very number stored beside it, so a scaled or rounded part must be
// made anew through here rather than have its number changed alone.
ComponentValue Value(long double v) { return {v, FormatEngValue(v)}; }

// r0 is the source resistance. A band design has wc = 0, and a low- or high-pass has w0 = b = 0,
// because CheckRequest refuses the frequencies of the other kind; a case in Transform must
// therefore divide only by the fields of its own response.
struct Scaling {
  FilterResponse response;
  long double r0, wc, w0, b;  // ohms; rad/s
};

// One prototype element (normalized: C farads, L henries at 1 ohm and 1 rad/s) as the parts of
// the transformed response, each as (inductance, capacitance) of a series LC for an inductor
// and of a parallel LC for a capacitor, or a single part.
Branch Transform(const PrototypeBranch& p, const Scaling& s) {
  Branch b;
  b.arm = p.arm;
  const long double L = p.inductance, C = p.capacitance;
  const long double w02 = s.w0 * s.w0;
  // The list is in slot order: E takes inductance then capacitance, F capacitance then inductance,
  // while R and Q have a Q slot after each of their first two parts. An exchanged pair would still
  // compile.
  auto set = [&b](StructureCode code, std::initializer_list<long double> values) {
    b.structure = code;
    int i = 0;
    for (long double v : values) b.values[static_cast<std::size_t>(i++)] = Value(v);
  };
  switch (s.response) {
    case FilterResponse::Lowpass:
      switch (p.element) {
        // Impedance scales by r0 and frequency by wc: at 50 ohms and 1 MHz, C = 1 becomes 3.183 nF
        // and L = 1 becomes 7.958 uH.
        case PrototypeElement::Capacitor: set('A', {C / (s.r0 * s.wc)}); break;
        case PrototypeElement::Inductor: set('B', {L * s.r0 / s.wc}); break;
        case PrototypeElement::ParallelLC: set('E', {L * s.r0 / s.wc, C / (s.r0 * s.wc)}); break;
        case PrototypeElement::SeriesLC: set('F', {C / (s.r0 * s.wc), L * s.r0 / s.wc}); break;
      }
      break;
    case FilterResponse::Highpass:
      // A capacitor becomes an inductor and the other way round.
      switch (p.element) {
        case PrototypeElement::Capacitor: set('B', {s.r0 / (C * s.wc)}); break;
        case PrototypeElement::Inductor: set('A', {1 / (L * s.r0 * s.wc)}); break;
        // A resonant arm keeps its structure while its two parts change roles, so a transmission
        // zero at z rad/s moves to wc / z: one at 1.6 lands at wc / 1.6, below the cut-off.
        case PrototypeElement::ParallelLC: set('E', {s.r0 / (C * s.wc), 1 / (L * s.r0 * s.wc)}); break;
        case PrototypeElement::SeriesLC: set('F', {1 / (L * s.r0 * s.wc), s.r0 / (C * s.wc)}); break;
      }
      break;
    case FilterResponse::Bandpass: {
      // An inductor becomes a series LC, a capacitor a parallel LC, both tuned to the centre.
      const long double ls = L * s.r0 / s.b, cs = s.b / (L * s.r0 * w02);
      const long double cp = C / (s.r0 * s.b), lp = s.r0 * s.b / (C * w02);
      switch (p.element) {
        case PrototypeElement::Capacitor: set('E', {lp, cp}); break;
        case PrototypeElement::Inductor: set('F', {cs, ls}); break;
        case PrototypeElement::ParallelLC: set('R', {cs, LosslessQ, ls, LosslessQ, lp, cp}); break;
        case PrototypeElement::SeriesLC: set('Q', {lp, LosslessQ, cp, LosslessQ, cs, ls}); break;
      }
      break;
    }
    case FilterResponse::Bandstop: {
      // An inductor becomes a parallel LC, a capacitor a series LC, both tuned to the centre.
      const long double cp = 1 / (L * s.r0 * s.b), lp = L * s.r0 * s.b / w02;
      // The bandwidth sits on the opposite side from band-pass: L = 2 at 50 ohms, 1 MHz centre and
      // 100 kHz bandwidth gives cp = 15.92 nF and lp = 1.592 uH, again resonant at the centre.
      const long double ls = s.r0 / (C * s.b), cs = C * s.b / (s.r0 * w02);
      switch (p.element) {
        case PrototypeElement::Capacitor: set('F', {cs, ls}); break;
        case PrototypeElement::Inductor: set('E', {lp, cp}); break;
        // The slot order is that of band-pass, but the origins are exchanged: here the series pair
        // comes from the prototype's capacitor and the parallel pair from its inductor.
        case PrototypeElement::ParallelLC: set('R', {cs, LosslessQ, ls, LosslessQ, lp, cp}); break;
        case PrototypeElement::SeriesLC: set('Q', {lp, LosslessQ, cp, LosslessQ, cs, ls}); break;
      }
      break;
    }
  }
  return b;
}

// A Q slot is known by the first letter of its label. The empty test must come first, since
// label[0] of an empty view is undefined.
bool IsQSlot(StructureCode code, int slot) {
  const std::string_view label = SlotLabel(code, slot);
  return !label.empty() && label[0] == 'Q';
}

// Returns the first problem found. The tests build on each other: frequencies are known to be
// positive before PrototypeStopband divides by them, and an order of 0 has been matched with a
// stopband loss before the range test lets it through.
std::optional<std::string> CheckRequest(const FilterRequest& request) {
  // NaN fails v > 0 and infinity fails isfinite, so both are refused along with zero and negative
  // numbers.
  const auto positive = [](long double v) { return v > 0 && std::isfinite(v); };
  if (!positive(request.rin)) return "Rin must be above 0";
  if (request.rout && !positive(*request.rout)) return "Rout must be above 0";
  if (NeedsRipple(request.family) && !positive(request.rippleDb))
    return std::string(FamilyName(request.family)) + " needs a ripple above 0 dB";
  if (!NeedsRipple(request.family) && request.rippleDb != 0)
    return std::string("a ripple is for chebyshev and elliptic designs, not ") + std::string(FamilyName(request.family));
  if (NeedsRipple(request.family) && request.rippleDb > 20) return "the ripple must be at most 20 dB";
  if (IsBand(request.response)) {
    // Zero means not given, so a request turned from low-pass into a band design must have its
    // cut-off cleared.
    if (request.cutoffHz != 0) return "a band design takes a centre and a bandwidth, not a cut-off";
    if (!positive(request.centreHz)) return "the centre must be above 0";
    if (!positive(request.bandwidthHz)) return "the bandwidth must be above 0";
  } else {
    if (request.centreHz != 0 || request.bandwidthHz != 0) return "a low- or high-pass takes a cut-off, not a centre or bandwidth";
    if (!positive(request.cutoffHz)) return "the cut-off must be above 0";
  }
  if (request.family == FilterFamily::Elliptic && request.stopbandHz == 0) return "elliptic needs a stopband";
  if (request.stopbandHz != 0) {
    if (!positive(request.stopbandHz)) return "the stopband must be above 0";
    if (request.family != FilterFamily::Elliptic && request.stopbandLossDb == 0)
      return "a stopband without a stopband loss is for elliptic designs only";
    const long double edge = PrototypeStopband(request);
    // Written as a negation so that NaN is refused too. An edge of exactly 1 leaves no transition
    // band and is also refused.
    if (!(edge > 1) || !std::isfinite(edge)) {
      switch (request.response) {
        case FilterResponse::Lowpass: return "the stopband edge must lie above the cut-off";
        case FilterResponse::Highpass: return "the stopband edge must lie below the cut-off";
        case FilterResponse::Bandpass: return "the stopband must be wider than the bandwidth";
        case FilterResponse::Bandstop: return "the stopband must be narrower than the bandwidth";
      }
    }
  }
  if (request.stopbandLossDb != 0) {
    if (!positive(request.stopbandLossDb)) return "the stopband loss must be above 0 dB";
    if (request.stopbandHz == 0) return "a stopband loss needs a stopband";
    if (request.order != 0) return "give an order or a stopband loss, not both";
    // Within the pass band the loss already reaches the ripple, so a stopband loss no greater than
    // that would ask for nothing.
    if (NeedsRipple(request.family) && request.stopbandLossDb <= request.rippleDb)
      return "the stopband loss must be above the ripple";
  } else if (request.order == 0) {
    return "give an order or a stopband and its loss";
  }
  const int limit = FamilyOrderLimit(request.family);
  const int least = request.family == FilterFamily::Elliptic ? 2 : 1;
  if (request.order < 0 || request.order > limit || (request.order != 0 && request.order < least))
    return "the order of " + std::string(FamilyName(request.family)) + " designs is " + std::to_string(least) + " to " +
           std::to_string(limit);
  if (request.preferredSeries != 0 && !IsPreferredSeries(request.preferredSeries)) return "no such preferred series";
  return std::nullopt;
}

}  // namespace

// Butterworth and Chebyshev fall to the default: one arm per order, bounded by the lines of the
// ladder.
int FamilyOrderLimit(FilterFamily family) {
  switch (family) {
    case FilterFamily::Bessel: return BesselOrderLimit;
    case FilterFamily::Elliptic: return EllipticOrderLimit;
    default: return MaxBranches;
  }
}

std::string_view FamilyName(FilterFamily family) {
  switch (family) {
    case FilterFamily::Butterworth: return "butterworth";
    case FilterFamily::Chebyshev: return "chebyshev";
    case FilterFamily::Bessel: return "bessel";
    case FilterFamily::Elliptic: return "elliptic";
  }
  return "";
}

std::string_view ResponseName(FilterResponse response) {
  switch (response) {
    case FilterResponse::Lowpass: return "lowpass";
    case FilterResponse::Highpass: return "highpass";
    case FilterResponse::Bandpass: return "bandpass";
    case FilterResponse::Bandstop: return "bandstop";
  }
  return "";
}

// A refusal fills the error and leaves the design empty. The steps cannot be reordered freely: the
// edge needs checked frequencies, the load limits need the final order, and the prototype needs
// the load as seen by a shunt first arm.
DesignOutcome DesignFilter(const FilterRequest& request) {
  DesignOutcome outcome;
  if (const std::optional<std::string> problem = CheckRequest(request)) {
    outcome.error = *problem;
    return outcome;
  }
  // Zero stands for no stopband; a given one has passed the check and is above 1, which is what
  // the later edge > 0 relies on.
  const long double edge = request.stopbandHz != 0 ? PrototypeStopband(request) : 0;
  int order = request.order;
  const int limit = FamilyOrderLimit(request.family);
  if (order == 0) {
    // Tries orders upwards and stops at the first that suffices. Butterworth at edge 2 for 20 dB:
    // order 3 gives 18.13 dB, order 4 gives 24.10 dB, so 4 is taken.
    for (int n = request.family == FilterFamily::Elliptic ? 2 : 1; n <= limit && order == 0; ++n)
      if (LossAtEdge(request, n, edge) >= request.stopbandLossDb) order = n;
    if (order == 0) {
      outcome.error = "no " + std::string(FamilyName(request.family)) + " design up to order " + std::to_string(limit) +
                      " reaches " + Number(request.stopbandLossDb) + " dB";
      return outcome;
    }
  }
  // The prototype starts with a shunt arm; a series first arm is its dual, designed for the
  // reciprocal load.
  const auto wanted = [&request](long double shuntFirstLoad) {
    // The reciprocal is its own inverse, so the same function serves both ways: from the
    // prototype's load to the requested side, and from the requested load to the prototype.
    return request.seriesFirst ? 1 / shuntFirstLoad : shuntFirstLoad;
  };
  long double load = request.rout ? *request.rout / request.rin : 1;
  if (request.family == FilterFamily::Chebyshev) {
    if (const std::optional<ChebyshevLoadLimits> limits = ChebyshevEvenLoadLimits(order, request.rippleDb)) {
      const long double matched = wanted(limits->matched);
      if (!request.rout) {
        // A load strictly between the limits is refused. The relative margin of 1e-15 admits an
        // Rout meant to be exactly at a limit but moved by the division by Rin.
        load = matched;
      } else if (load > limits->lowest * (1 + 1e-15L) && load < limits->highest * (1 - 1e-15L)) {
        outcome.error = "even chebyshev: Rout at most " + Number(limits->lowest * request.rin) +
                        " (shunt first arm) or at least " + Number(limits->highest * request.rin) +
                        " (series first arm), or an odd order";
        return outcome;
      }
    }
  }
  // An even order shows the source its load at zero frequency through a ladder whose
  // reflection there has the sign that the first arm fixes: a shunt arm first needs a load
  // below the source, a series arm first one above.
  if (order % 2 == 0 && request.rout && load != 1 && (load > 1) != request.seriesFirst) {
    outcome.error = std::string("an even order with Rout ") + (load > 1 ? "above" : "below") + " Rin needs a " +
                    (load > 1 ? "series" : "shunt") + " first arm";
    return outcome;
  }
  const long double shuntLoad = wanted(load);
  std::optional<LowpassPrototype> prototype;
  switch (request.family) {
    case FilterFamily::Butterworth: prototype = ButterworthPrototype(order, shuntLoad); break;
    case FilterFamily::Chebyshev: prototype = ChebyshevPrototype(order, request.rippleDb, shuntLoad); break;
    case FilterFamily::Bessel: prototype = BesselPrototype(order, shuntLoad); break;
    case FilterFamily::Elliptic: prototype = EllipticPrototype(order, request.rippleDb, edge, shuntLoad); break;
  }
  // The achieved load must agree with the requested one to a part in 1e9. The negated comparison
  // refuses NaN as well, and the empty prototype is caught before it is dereferenced.
  if (!prototype || !(std::fabs(prototype->load / shuntLoad - 1) < 1e-9L)) {
    outcome.error = "this " + std::string(FamilyName(request.family)) + " design of order " + std::to_string(order) +
                    " cannot be made to the last digit: take another order or a wider transition";
    return outcome;
  }
  // Comes after the load test, which compares against the shunt-first load.
  if (request.seriesFirst) prototype = DualPrototype(*prototype);

  FilterDesign design;
  design.order = order;
  // Computed from the family's formula, not from the finished ladder, so rounding to preferred
  // values does not change it.
  if (edge > 0) design.stopbandLossDb = LossAtEdge(request, order, edge);
  Ladder& ladder = design.ladder;
  ResetLines(ladder);
  ladder.rin = Value(request.rin);
  // A given Rout is copied as it stands; rebuilding it as load * Rin could change its last digit.
  ladder.rout = Value(request.rout ? *request.rout : load * request.rin);
  const bool band = IsBand(request.response);
  ladder.qFreq = Value(band ? request.centreHz : request.cutoffHz);
  const Scaling scaling{request.response, request.rin, TwoPi * request.cutoffHz, TwoPi * request.centreHz,
                        TwoPi * request.bandwidthHz};
  int line = 0;
  for (const PrototypeBranch& p : prototype->branches) {
    Branch branch = Transform(p, scaling);
    if (request.preferredSeries != 0) {
      // Parts are rounded one by one after the transform, so an LC pair no longer resonates
      // exactly where it did. Q slots are passed over to keep LosslessQ.
      for (int slot = 0; slot < ValueCount(branch.structure); ++slot)
        if (!IsQSlot(branch.structure, slot))
          branch.values[static_cast<std::size_t>(slot)] =
              Value(RoundToPreferred(branch.values[static_cast<std::size_t>(slot)].value, request.preferredSeries));
    }
    ladder.Line(++line) = branch;
  }
  // An order of 3 gives a count of 4, the last being the empty entry line; a ladder that fills
  // MaxBranches has no entry line.
  ladder.count = static_cast<std::uint8_t>(line < MaxBranches ? line + 1 : line);
  if (line < MaxBranches) ladder.Line(line + 1) = EmptyBranch;
  outcome.design = design;
  return outcome;
}

}  // namespace lcnet
