#pragma once

// Which pressed-look graphic a key uses: the keys at the ends of the top row
// keep their letter preview inside the keyboard.
enum class KeyboardKeyType { Default = 0, First = 1, Last = 2 };
