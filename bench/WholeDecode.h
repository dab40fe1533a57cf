#pragma once

// A JPEG decoded by libjpeg, on the calling thread, into one whole picture in
// memory, four bytes a pixel, as the game must hold the picture it plays. A
// decode to /dev/null (djpeg) never holds more than a row, so it never pays
// for the fresh memory a whole picture takes, which costs a new process tens
// of milliseconds on some machines and next to nothing on others. The
// picture asks for large pages as the game's does, and stays in memory until
// the process ends, as the game's does. Returns false when the file cannot
// be read; a broken JPEG ends the program, as a reference may.
bool DecodeWholeJpeg(const char* path);
