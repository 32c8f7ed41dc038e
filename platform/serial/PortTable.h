#pragma once

#include <filesystem>

namespace kit {

// Which device stands behind a COM port number.
class PortTable {
public:
    virtual ~PortTable() = default;

    // The device of COM port n; an empty path when there is none.
    virtual std::filesystem::path device(int comPort) const = 0;
};

}
