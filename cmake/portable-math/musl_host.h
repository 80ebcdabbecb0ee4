/* Lets musl's mathematics compile against the host C library's headers: the two macros musl's own
   headers would give, and musl's internal kernels renamed where glibc's <math.h> declares the same
   names with other types. Included before every source of the portable mathematics. */
#include <math.h>
#define hidden __attribute__((__visibility__("hidden")))
#define weak_alias(old, new) extern __typeof(old) new __attribute__((__weak__, __alias__(#old)))
#define __sin __musl_sin
#define __cos __musl_cos
#define __tan __musl_tan
#define __sinl __musl_sinl
#define __cosl __musl_cosl
#define __tanl __musl_tanl
