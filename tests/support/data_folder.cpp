// Every test program starts with the data folder of the tests (PLK_TEST_DATA_FOLDER, in the build
// tree), so that the usage log of a plot never lands in the source tree or in an installed data
// folder. Tests that need data, or test the folder rule, set PLAKOR themselves.
#include <cstdlib>

#ifndef PLK_TEST_DATA_FOLDER
#error "PLK_TEST_DATA_FOLDER names the data folder of the tests"
#endif

namespace {

const int kDataFolderSet = setenv("PLAKOR", PLK_TEST_DATA_FOLDER, 1);

}  // namespace
