// Derived from fdlibm's s_atanf.c and e_atan2f.c:
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this software is freely granted, provided that this notice
// is preserved.

#include "battle/sim/arctangent.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace brimvale {

namespace {

// atan(0.5), atan(1), atan(1.5) and atan(inf), each split into a float and the float of what it leaves out.
constexpr float kAtanHigh[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f, 1.5707962513e+00f};
constexpr float kAtanLow[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f, 7.5497894159e-08f};
// atan(x) = x - x * (the odd series in x squared) on [-7/16, 7/16].
constexpr float kSeries[] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f, -1.1111110449e-01f,
                             9.0908870101e-02f,  -7.6918758452e-02f, 6.6610731184e-02f, -5.8335702866e-02f,
                             4.9768779427e-02f,  -3.6531571299e-02f, 1.6285819933e-02f};
constexpr float kPi = 3.1415927410e+00f;
constexpr float kPiLow = -8.7422776573e-08f;
constexpr float kHalfPi = 1.5707963705e+00f;

std::int32_t bitsOf(float x) { return std::bit_cast<std::int32_t>(x); }

}  // namespace

float arctangent(float x) {
    const std::int32_t hx = bitsOf(x);
    const std::int32_t ix = hx & 0x7fffffff;
    int id = -1;
    if (ix >= 0x4c000000) {  // |x| >= 2^25, or NaN
        if (ix > 0x7f800000) {
            return x + x;
        }
        return hx > 0 ? kAtanHigh[3] + kAtanLow[3] : -kAtanHigh[3] - kAtanLow[3];
    }
    if (ix < 0x3ee00000) {  // |x| < 7/16
        if (ix < 0x31000000) {  // |x| < 2^-29
            return x;
        }
    } else {
        x = std::fabs(x);
        if (ix < 0x3f980000) {      // |x| < 19/16
            if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0f * x - 1.0f) / (2.0f + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0f) / (x + 1.0f);
            }
        } else if (ix < 0x401c0000) {  // |x| < 39/16
            id = 2;
            x = (x - 1.5f) / (1.0f + 1.5f * x);
        } else {  // 39/16 <= |x| < 2^25
            id = 3;
            x = -1.0f / x;
        }
    }
    const float z = x * x;
    const float w = z * z;
    const float* a = kSeries;
    const float s1 = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
    const float s2 = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
    if (id < 0) {
        return x - x * (s1 + s2);
    }
    const float r = kAtanHigh[id] - ((x * (s1 + s2) - kAtanLow[id]) - x);
    return hx < 0 ? -r : r;
}

float arctangent2(float y, float x) {
    const std::int32_t hx = bitsOf(x);
    const std::int32_t ix = hx & 0x7fffffff;
    const std::int32_t hy = bitsOf(y);
    const std::int32_t iy = hy & 0x7fffffff;
    if (ix > 0x7f800000 || iy > 0x7f800000) {  // NaN
        return x + y;
    }
    if (hx == 0x3f800000) {  // x = 1
        return arctangent(y);
    }
    const int m = ((hy >> 31) & 1) | ((hx >> 30) & 2);  // 2 * sign of x + sign of y
    if (iy == 0) {
        switch (m) {
            case 0:
            case 1: return y;
            case 2: return kPi;
            default: return -kPi;
        }
    }
    if (ix == 0) {
        return hy < 0 ? -kHalfPi : kHalfPi;
    }
    if (ix == 0x7f800000) {
        if (iy == 0x7f800000) {
            switch (m) {
                case 0: return 0.25f * kPi;
                case 1: return -0.25f * kPi;
                case 2: return 0.75f * kPi;
                default: return -0.75f * kPi;
            }
        }
        switch (m) {
            case 0: return 0.0f;
            case 1: return -0.0f;
            case 2: return kPi;
            default: return -kPi;
        }
    }
    if (iy == 0x7f800000) {
        return hy < 0 ? -kHalfPi : kHalfPi;
    }
    const std::int32_t k = (iy - ix) >> 23;
    float z;
    if (k > 60) {
        z = kHalfPi + 0.5f * kPiLow;
    } else if (hx < 0 && k < -60) {
        z = 0.0f;
    } else {
        z = arctangent(std::fabs(y / x));
    }
    switch (m) {
        case 0: return z;
        case 1: return -z;
        case 2: return kPi - (z - kPiLow);
        default: return (z - kPiLow) - kPi;
    }
}

}  // namespace brimvale
