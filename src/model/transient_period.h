// The longest time a transient of the spectrum method can show. The spectrum samples the
// midpoints of equal cells dw wide, so the sum of its terms repeats, the sign turned, every
// 2 pi / dw seconds (1600 / bandwidth in hertz): a time past that shows the response wrapped
// round, not the response.
#pragma once

namespace lcnet {

// bandwidth in rad/s, as the spectrum is filled from it; the result in seconds.
long double LongestTransientTime(float bandwidth);

// True when t lies past the longest time of that bandwidth, on either side of 0. A time typed
// as the longest time shown is taken, whatever the rounding of the single-precision bandwidth.
bool PastLongestTransientTime(long double t, float bandwidth);

}  // namespace lcnet
