#pragma once

#include <string>

namespace assetgen {

// The TEXT of `--only TEXT` among the option pairs after the output folder (the last one wins); empty, which
// keeps everything, when there is none.
std::string onlyOption(int argc, char** argv);

} // namespace assetgen
