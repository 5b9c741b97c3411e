#pragma once

namespace brimvale {

// The arctangent in single precision, bit for bit as the C library of the x86-64 machines that recorded every
// battle computes atanf and atan2f (the classic fdlibm algorithm), but in plain arithmetic that rounds alike on
// every architecture: other machines' libraries round a few directions in a thousand to the neighbouring float,
// and the battle turns angles into positions.
float arctangent(float x);
float arctangent2(float y, float x);

}  // namespace brimvale
