#include "engine/Logger.h"

int main()
{
    Engine::Logger::Info("Glyphica is being built.");
    return 0;
}
