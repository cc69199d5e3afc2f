// The two-branch ladder file as the writer writes it, for the tests of the reader, the parts
// window and the real program alike: 50 ohms both sides, Q at 1 MHz, a shunt capacitor of
// 1 nF and a series lossy inductor of 1 uH with Q 100.
#pragma once

#include <string>

namespace lcnet::testing_support {

inline const std::string TwoBranchFile =
    "2 5.00000000000000E+0001 5.00000000000000E+0001 1.00000000000000E+0006\r\n"
    "SHUNT A\r\n"
    " 1.00000000000000E-0009\r\n"
    "SERIES D\r\n"
    " 1.00000000000000E-0006 1.00000000000000E+0002\r\n";

}  // namespace lcnet::testing_support
