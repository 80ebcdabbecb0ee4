"""Pictures compared pixel by pixel, decoded by the browser itself (the standard library has no PNG
decoder): a blank tab draws both into canvases and counts the differences."""

import base64
import json

_COMPARE = r"""
(async (a, b, threshold, wantPicture) => {
  async function pixels(b64) {
    const bytes = Uint8Array.from(atob(b64), c => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }),
                                           { colorSpaceConversion: "none", premultiplyAlpha: "none" });
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext("2d", { willReadFrequently: true });
    ctx.drawImage(bitmap, 0, 0);
    return { w: bitmap.width, h: bitmap.height, data: ctx.getImageData(0, 0, bitmap.width, bitmap.height).data };
  }
  const A = await pixels(a), B = await pixels(b);
  if (A.w !== B.w || A.h !== B.h) return { sizeA: [A.w, A.h], sizeB: [B.w, B.h] };
  let sum = 0, max = 0, over = 0;
  const n = A.w * A.h;
  // The difference as a picture: the first one dimmed, pixels off by more than the threshold in magenta.
  const map = new ImageData(A.w, A.h);
  for (let i = 0; i < n; i++) {
    let worst = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(A.data[4 * i + c] - B.data[4 * i + c]);
      sum += d;
      if (d > worst) worst = d;
      map.data[4 * i + c] = A.data[4 * i + c] / 4;
    }
    map.data[4 * i + 3] = 255;
    if (worst > max) max = worst;
    if (worst > threshold) {
      over++;
      map.data[4 * i] = 255; map.data[4 * i + 1] = 0; map.data[4 * i + 2] = 255;
    }
  }
  let picture = null;
  if (wantPicture) {
    const canvas = new OffscreenCanvas(A.w, A.h);
    canvas.getContext("2d").putImageData(map, 0, 0);
    const blob = await canvas.convertToBlob({ type: "image/png" });
    const bytes = new Uint8Array(await blob.arrayBuffer());
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    picture = btoa(text);
  }
  return { size: [A.w, A.h], meanAbs: sum / (3 * n), maxAbs: max, overFraction: over / n, picture };
})
"""


def compare(page, png_a, png_b, threshold=48, picture=False):
    """{size, meanAbs (0..255 per channel), maxAbs, overFraction (pixels off by more than threshold
    in some channel)}; sizeA and sizeB instead when the sizes differ. With picture, also
    "picture": PNG bytes of the first image dimmed with the pixels over the threshold in magenta."""
    a = base64.b64encode(png_a).decode()
    b = base64.b64encode(png_b).decode()
    result = page.eval("%s(%s, %s, %d, %s)" % (_COMPARE, json.dumps(a), json.dumps(b), threshold,
                                               "true" if picture else "false"), timeout=120)
    if result.get("picture"):
        result["picture"] = base64.b64decode(result["picture"])
    else:
        result.pop("picture", None)
    return result
