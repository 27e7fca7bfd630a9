// The picture tool's entry point.
#include "grf_tool.h"

int main(int argc, char** argv) {
    return grf_tool_main(argc, argv);
}
