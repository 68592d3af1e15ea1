#pragma once

// The keyboard layouts; English is the only one.
enum class KeyboardLocalization { EN = 0 };
