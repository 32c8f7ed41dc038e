#pragma once

#include <string>

namespace quilmar::test {

// Simulation files of two vehicles: the order of the first has three special
// equipment items, that of the second none.
inline const std::string firstOrder = "K40#0305&TU24#$205$248$5AC*A96PA";
inline const std::string secondOrder = "K40#0908&TU44#*A75SW";

// The access unit or light module: the identification-number read and the
// order read answer the statuses given, the order read the order.
inline std::string orderUnit(const std::string& numberStatus, const std::string& orderStatus, const std::string& order)
{
    return "[c_fg_lesen.1]\nJOB_STATUS=" + numberStatus + "\n[c_fa_lesen.1]\nJOB_STATUS=" + orderStatus
        + "\nFAHRZEUGAUFTRAG=" + order + "\n";
}

// The decoder, knowing both orders.
inline const std::string decoder
    = "[fa_stream2struct(1;" + firstOrder + ").1]\nJOB_STATUS=OKAY\nSTANDARD_FA=" + firstOrder
    + "\nLACK=A96\nBR=K40\nC_TYP=TU24\nC_DATE=0305\nPOLSTER=PA\nVERSION=3\nSA_ANZ=3\nSA_1=205\nSA_2=248\nSA_3=5AC\n"
      "[fa_stream2struct(1;" + secondOrder + ").1]\nJOB_STATUS=OKAY\nSTANDARD_FA=" + secondOrder
    + "\nLACK=A75\nBR=K40\nC_TYP=TU44\nC_DATE=0908\nPOLSTER=SW\nVERSION=3\nSA_ANZ=0\n";

}
