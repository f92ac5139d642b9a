#pragma once

// Library code built for AVX (Qt's raster engine, its platform plugins) may return with the upper
// halves of the AVX registers dirty. Until they are cleared, plain SSE code, which is all of this
// program's arithmetic, runs many times slower on some processors: painting between two paint
// calls, and the extents of a large drawing right after the application started (5 s instead of
// 0.5 s for a million entities). Clears them where the processor has AVX; nothing elsewhere.
void ClearUpperVectorState();
