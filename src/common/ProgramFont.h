#pragma once

// The windows place their texts at fixed pixel positions, laid out for a dialog font 11 pixels high. The program
// shows every text in such a font, whatever the desktop's font and its size, so that no caption is cut.
void useProgramFont();
