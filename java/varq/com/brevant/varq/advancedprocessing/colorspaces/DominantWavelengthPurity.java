package com.brevant.varq.advancedprocessing.colorspaces;

import com.brevant.varq.advancedprocessing.CIEColor;
import com.brevant.varq.constants.CIEObserver;
import standin.Standin;

/**
 * Stand-in: the dominant wavelength and the excitation purity of a colour against its white point,
 * on the spectrum locus of the colour's observer (straight between the observer's wavelengths). The
 * line from the white point through the colour meets the locus at the dominant wavelength; a colour
 * towards the purple line has none, and its complementary wavelength (where the line meets the
 * locus behind the white point) is given negative, as is usual. Purity is the distance from the
 * white point to the colour over that to the locus (or the purple line).
 */
public class DominantWavelengthPurity extends ColorSpaceDescriptor {
    private double dominantWavelength, purity;

    public DominantWavelengthPurity(CIEColor color) {
        Standin.log(this, "<init>", "(Lcom/brevant/varq/advancedprocessing/CIEColor;)V", color);
        ColorOf c = new ColorOf(color);
        CIEObserver observer = color.getObserver();
        if (observer == null) throw new IllegalArgumentException("the colour names no observer");
        double[] wl = observer.getWavelengths(), xb = observer.getXBar(), yb = observer.getYBar(), zb = observer.getZBar();
        // The locus, without the points where the functions vanish (no chromaticity there).
        int n = 0;
        double[] lx = new double[wl.length], ly = new double[wl.length], lw = new double[wl.length];
        for (int i = 0; i < wl.length; i++) {
            double sum = xb[i] + yb[i] + zb[i];
            if (!(sum > 0)) continue;
            lx[n] = xb[i] / sum;
            ly[n] = yb[i] / sum;
            lw[n++] = wl[i];
        }
        if (n < 2) throw new IllegalArgumentException("the observer has no spectrum locus");
        double dx = c.x - c.xn, dy = c.y - c.yn;
        double distance = Math.hypot(dx, dy);
        if (distance < 1e-12) throw new IllegalArgumentException("the colour is the white point: it has no dominant wavelength");
        double[] ahead = hit(c.xn, c.yn, dx, dy, lx, ly, lw, n);
        if (ahead != null) {
            dominantWavelength = ahead[0];
            purity = distance / (ahead[1] * distance);
            return;
        }
        double[] behind = hit(c.xn, c.yn, -dx, -dy, lx, ly, lw, n);
        double[] purple = crossing(c.xn, c.yn, dx, dy, lx[0], ly[0], lx[n - 1], ly[n - 1]);
        if (behind == null || purple == null) throw new IllegalArgumentException("the colour lies outside the spectrum locus");
        dominantWavelength = -behind[0];
        purity = 1 / purple[0];
    }

    protected DominantWavelengthPurity() {
        Standin.log(this, "<init>", "()V");
    }

    public double getDominantWavelength() { return dominantWavelength; }
    public double getPurity() { return purity; }

    /** Where the ray from (x0, y0) along (dx, dy) first meets the locus: {wavelength, ray parameter}. */
    private static double[] hit(double x0, double y0, double dx, double dy, double[] lx, double[] ly, double[] lw, int n) {
        double[] best = null;
        for (int i = 0; i + 1 < n; i++) {
            double[] at = crossing(x0, y0, dx, dy, lx[i], ly[i], lx[i + 1], ly[i + 1]);
            if (at != null && (best == null || at[0] < best[1]))
                best = new double[] {lw[i] + at[1] * (lw[i + 1] - lw[i]), at[0]};
        }
        return best;
    }

    /** Ray parameter t > 0 and segment fraction f in [0, 1] where the ray meets the segment; null when it does not. */
    private static double[] crossing(double x0, double y0, double dx, double dy, double ax, double ay, double bx, double by) {
        double ex = bx - ax, ey = by - ay;
        double det = dx * (-ey) - dy * (-ex);
        if (Math.abs(det) < 1e-15) return null;
        double rx = ax - x0, ry = ay - y0;
        double t = (rx * (-ey) - ry * (-ex)) / det;
        double f = (dx * ry - dy * rx) / det;
        return t > 0 && f >= 0 && f <= 1 ? new double[] {t, f} : null;
    }

    public static ColorSpaceValue[] getColorSpaceValues() {
        Standin.log(DominantWavelengthPurity.class, "getColorSpaceValues",
            "()[Lcom/brevant/varq/advancedprocessing/colorspaces/ColorSpaceValue;");
        return values("dominant wavelength", "purity");
    }
}
