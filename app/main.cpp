/*
 * Hands the process arguments to runApplication and returns its exit code.
 */
#include "app/application.hpp"

int main(int argc, char** argv) { return gf::runApplication(argc, argv); }
