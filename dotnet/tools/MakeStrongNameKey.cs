// Writes a new RSA key pair in the strong-name key format that the C# compiler signs with (the
// format of "sn -k"), for builds that are given no key of their own.
using System;
using System.IO;
using System.Security.Cryptography;

static class MakeStrongNameKey
{
    static int Main(string[] args)
    {
        if (args.Length != 1)
        {
            Console.Error.WriteLine("usage: make_key.exe <key file>");
            return 2;
        }
        using (RSACryptoServiceProvider rsa = new RSACryptoServiceProvider(1024))
            File.WriteAllBytes(args[0], rsa.ExportCspBlob(true));
        return 0;
    }
}
