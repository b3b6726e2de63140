/* The Linux edition's Raman module class, as the flat functions of the Windows DLLs name it: an
 * opaque handle that the Raman channel, exposure and clock-rate constructors take. */
#ifndef BVX_DXVRAMAN_FLAT_H
#define BVX_DXVRAMAN_FLAT_H

#ifdef __cplusplus
class DXVRaman;
#else
typedef struct DXVRaman DXVRaman;
#endif

#endif
