#include "portable_math.h"

#include <cmath>

namespace artwork {
namespace {

// One step of Newton's method for the n-th root of t. By the inequality of
// the means the step never lands below the root, so from its first step on
// the steps only go down, until rounding stops them.
template <int n> double step(double y, double t) {
    double power = 1;
    for (int k = 1; k < n; ++k)
        power *= y;
    return ((n - 1) * y + t / power) / n;
}

// From a guess within a factor of two of the root (2 to the exponent's
// n-th part, from frexp, which is exact) down to where the steps stop.
template <int n> double root(double t) {
    if (t <= 0)
        return 0;
    int exponent = 0;
    std::frexp(t, &exponent);
    const int whole = exponent >= 0 ? exponent / n : -((n - 1 - exponent) / n);
    double y = step<n>(std::ldexp(1.0, whole), t);
    for (double next = step<n>(y, t); next < y; next = step<n>(y, t))
        y = next;
    return y;
}

} // namespace

double cube_root(double t) {
    return root<3>(t);
}

double fifth_root(double t) {
    return root<5>(t);
}

} // namespace artwork
