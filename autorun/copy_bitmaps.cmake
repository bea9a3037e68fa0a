# Copies the generated menu bitmaps (FROM/*.bmp) into the staged medium (TO). Run with -P.
file(GLOB bitmaps ${FROM}/*.bmp)
file(COPY ${bitmaps} DESTINATION ${TO})
