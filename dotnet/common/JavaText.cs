// The 8-bit text of the bridge runtime's strings on this platform: the JVM's modified UTF-8, which
// the runtime hands to Java unchanged. Every managed string crosses it without loss: characters
// outside the Basic Multilingual Plane go as their two surrogates (three bytes each) and U+0000 as
// the two bytes C0 80, so no text ends early at an embedded NUL. Text coming back is UTF-8: the
// runtime turns surrogate pairs into four-byte sequences, which Decode reads.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace BVXCommon
{
    internal static class JavaText
    {
        internal static byte[] Encode(String text)
        {
            int size = 0;
            foreach (char c in text)
                size += c != 0 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            byte[] bytes = new byte[size];
            int at = 0;
            foreach (char c in text)
            {
                if (c != 0 && c < 0x80)
                {
                    bytes[at++] = (byte)c;
                }
                else if (c < 0x800)
                {
                    bytes[at++] = (byte)(0xC0 | (c >> 6));
                    bytes[at++] = (byte)(0x80 | (c & 0x3F));
                }
                else
                {
                    bytes[at++] = (byte)(0xE0 | (c >> 12));
                    bytes[at++] = (byte)(0x80 | ((c >> 6) & 0x3F));
                    bytes[at++] = (byte)(0x80 | (c & 0x3F));
                }
            }
            return bytes;
        }

        // Decodes `length` bytes of native text; a string without text is the empty string. Bytes
        // that form no character become U+FFFD; four-byte UTF-8 sequences, which Java never
        // writes but native callers may, become their surrogate pair.
        internal static String Decode(IntPtr text, int length)
        {
            if (text == IntPtr.Zero || length <= 0)
                return String.Empty;
            byte[] bytes = new byte[length];
            Marshal.Copy(text, bytes, 0, length);
            StringBuilder result = new StringBuilder(length);
            int i = 0;
            while (i < length)
            {
                int b = bytes[i];
                int count = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
                if (count < 0 || i + count >= length)
                {
                    result.Append('\uFFFD');
                    i++;
                    continue;
                }
                int code = count == 0 ? b : b & (0x3F >> count);
                bool valid = true;
                for (int k = 1; k <= count; k++)
                {
                    int next = bytes[i + k];
                    if ((next & 0xC0) != 0x80)
                    {
                        valid = false;
                        break;
                    }
                    code = (code << 6) | (next & 0x3F);
                }
                if (!valid)
                {
                    result.Append('\uFFFD');
                    i++;
                    continue;
                }
                if (code > 0xFFFF)
                    result.Append(Char.ConvertFromUtf32(code <= 0x10FFFF ? code : 0xFFFD));
                else
                    result.Append((char)code);
                i += count + 1;
            }
            return result.ToString();
        }
    }
}
