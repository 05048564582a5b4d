#include "engine/core/log.hpp"

int main() {
    rotfang::Log::Info("Rotfang");
    return 0;
}
