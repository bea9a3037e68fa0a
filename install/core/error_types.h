#pragma once
// Why the install stopped; selects the text of the error page.
constexpr int kErrorNone = 0;
constexpr int kErrorSourceRead = 1;
constexpr int kErrorDiskSpace = 2;
constexpr int kErrorDiskWrite = 3;
constexpr int kErrorMemory = 4;
constexpr int kErrorSharedFile = 5;
