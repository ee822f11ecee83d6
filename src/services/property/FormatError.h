#pragma once
// Raised when a stored value cannot be read back as the type asked for (a damaged or hand-edited
// save). It reaches the caller of the read; the stored entry is left as it was.

#include <stdexcept>
#include <string>

namespace Services::Property {

class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace Services::Property
