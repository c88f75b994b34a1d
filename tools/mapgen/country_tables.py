"""The country and state polygon files: which regions each holds, in which order.

A region is a list of Natural Earth features (their names in world-atlas), each optionally
limited to the parts (polygons) whose centre lies in a box (west, east, south, north).
The region numbers are the positions in these lists (from 1). The counts are fixed by the
fill routines: Africa 52, Asia 51, Australia and Oceania 14, Europe 52, North America 32,
South America 13, the United States 51.
"""

EUROPE_BOX = (-32.0, 70.0, 26.0, 90.0)
CARIB_FR = (-62.0, -60.5, 14.0, 16.6)     # Guadeloupe and Martinique
GUIANA = (-55.0, -51.0, 1.5, 6.5)         # French Guiana
INDIAN_FR = (44.0, 56.0, -22.0, -12.0)    # Mayotte and Reunion
KALININGRAD = (19.0, 23.0, 54.0, 56.0)
CARIB_NL = (-69.0, -62.0, 11.5, 18.5)     # Bonaire, Saba, Sint Eustatius


def whole(*names):
    return [(n, None) for n in names]


# Europe. Three regions stand for a group (the fill routines add the group's members):
# 15 Serbia with 34, 35, 40, 43, 45 (the other successor states of Yugoslavia but Kosovo);
# 29 United Kingdom with 36 and 44 (the Crown Dependencies);
# 31 Russia with 33, 37, 38, 39, 41, 42, 46 (the European successor states of the Soviet
# Union and the Kaliningrad exclave).
EUROPE = [
    ("Albania", whole("Albania")),
    ("Andorra", whole("Andorra")),
    ("Austria", whole("Austria")),
    ("Belgium", whole("Belgium")),
    ("Bulgaria", whole("Bulgaria")),
    ("Cyprus", whole("Cyprus")),
    ("Czechia", whole("Czechia")),
    ("Denmark", whole("Denmark")),
    ("Faroe Islands", whole("Faeroe Is.")),
    ("Finland", whole("Finland", "Åland")),
    ("France", [("France", EUROPE_BOX)]),
    ("Germany", whole("Germany")),
    ("Greece", whole("Greece")),
    ("Hungary", whole("Hungary")),
    ("Serbia", whole("Serbia")),                       # 15
    ("Iceland", whole("Iceland")),
    ("Ireland", whole("Ireland")),
    ("Italy", whole("Italy")),
    ("Kosovo", whole("Kosovo")),
    ("Liechtenstein", whole("Liechtenstein")),
    ("Luxembourg", whole("Luxembourg")),
    ("Malta", whole("Malta")),
    ("Monaco", whole("Monaco")),
    ("Netherlands", [("Netherlands", EUROPE_BOX)]),
    ("Northern Cyprus", whole("N. Cyprus")),
    ("Norway", whole("Norway")),
    ("Poland", whole("Poland")),
    ("Portugal", whole("Portugal")),
    ("United Kingdom", whole("United Kingdom")),       # 29
    ("Romania", whole("Romania")),
    ("Russia", [("Russia", "not-kaliningrad")]),       # 31
    ("San Marino", whole("San Marino")),
    ("Belarus", whole("Belarus")),                     # 33
    ("Bosnia and Herzegovina", whole("Bosnia and Herz.")),
    ("Croatia", whole("Croatia")),
    ("Isle of Man", whole("Isle of Man")),             # 36
    ("Estonia", whole("Estonia")),
    ("Latvia", whole("Latvia")),
    ("Lithuania", whole("Lithuania")),
    ("North Macedonia", whole("Macedonia")),           # 40
    ("Moldova", whole("Moldova")),
    ("Ukraine", whole("Ukraine")),
    ("Slovenia", whole("Slovenia")),                   # 43
    ("Channel Islands", whole("Guernsey", "Jersey")),  # 44
    ("Montenegro", whole("Montenegro")),
    ("Kaliningrad", [("Russia", KALININGRAD)]),        # 46
    ("Slovakia", whole("Slovakia")),
    ("Spain", whole("Spain")),
    ("Sweden", whole("Sweden")),
    ("Switzerland", whole("Switzerland")),
    ("Turkey", whole("Turkey")),
    ("Vatican", whole("Vatican")),
]

AFRICA = [
    ("Algeria", whole("Algeria")),
    ("Angola", whole("Angola")),
    ("Benin", whole("Benin")),
    ("Botswana", whole("Botswana")),
    ("Burkina Faso", whole("Burkina Faso")),
    ("Burundi", whole("Burundi")),
    ("Cameroon", whole("Cameroon")),
    ("Central African Republic", whole("Central African Rep.")),
    ("Chad", whole("Chad")),
    ("Congo", whole("Congo")),
    ("Democratic Republic of the Congo", whole("Dem. Rep. Congo")),
    ("Djibouti", whole("Djibouti")),
    ("Egypt", whole("Egypt")),
    ("Equatorial Guinea", whole("Eq. Guinea")),
    ("Eritrea", whole("Eritrea")),
    ("Eswatini", whole("eSwatini")),
    ("Ethiopia", whole("Ethiopia")),
    ("Gabon", whole("Gabon")),
    ("Gambia", whole("Gambia")),
    ("Ghana", whole("Ghana")),
    ("Guinea", whole("Guinea")),
    ("Guinea-Bissau", whole("Guinea-Bissau")),
    ("Ivory Coast", whole("Côte d'Ivoire")),
    ("Kenya", whole("Kenya")),
    ("Lesotho", whole("Lesotho")),
    ("Liberia", whole("Liberia")),
    ("Libya", whole("Libya")),
    ("Madagascar", whole("Madagascar")),
    ("Malawi", whole("Malawi")),
    ("Mali", whole("Mali")),
    ("Mauritania", whole("Mauritania")),
    ("Morocco", whole("Morocco")),
    ("Mozambique", whole("Mozambique")),
    ("Namibia", whole("Namibia")),
    ("Niger", whole("Niger")),
    ("Nigeria", whole("Nigeria")),
    ("Rwanda", whole("Rwanda")),
    ("Senegal", whole("Senegal")),
    ("Sierra Leone", whole("Sierra Leone")),
    ("Somalia", whole("Somalia", "Somaliland")),
    ("South Africa", whole("South Africa")),
    ("South Sudan", whole("S. Sudan")),
    ("Sudan", whole("Sudan")),
    ("Tanzania", whole("Tanzania")),
    ("Togo", whole("Togo")),
    ("Tunisia", whole("Tunisia")),
    ("Uganda", whole("Uganda")),
    ("Western Sahara", whole("W. Sahara")),
    ("Zambia", whole("Zambia")),
    ("Zimbabwe", whole("Zimbabwe")),
    ("Atlantic islands (Cabo Verde, Sao Tome and Principe, Saint Helena)",
     whole("Cabo Verde", "São Tomé and Principe", "Saint Helena")),
    ("Indian Ocean islands (Comoros, Mauritius, Seychelles, Mayotte, Reunion)",
     whole("Comoros", "Mauritius", "Seychelles") + [("France", INDIAN_FR)]),
]

ASIA = [
    ("Afghanistan", whole("Afghanistan")),
    ("Armenia", whole("Armenia")),
    ("Azerbaijan", whole("Azerbaijan")),
    ("Bahrain", whole("Bahrain")),
    ("Bangladesh", whole("Bangladesh")),
    ("Bhutan", whole("Bhutan")),
    ("Brunei", whole("Brunei")),
    ("Cambodia", whole("Cambodia")),
    ("China", whole("China")),
    ("Georgia", whole("Georgia")),
    ("Hong Kong", whole("Hong Kong")),
    ("India", whole("India", "Siachen Glacier")),
    ("Indonesia", whole("Indonesia")),
    ("Iran", whole("Iran")),
    ("Iraq", whole("Iraq")),
    ("Israel", whole("Israel")),
    ("Japan", whole("Japan")),
    ("Jordan", whole("Jordan")),
    ("Kazakhstan", whole("Kazakhstan")),
    ("Kuwait", whole("Kuwait")),
    ("Kyrgyzstan", whole("Kyrgyzstan")),
    ("Laos", whole("Laos")),
    ("Lebanon", whole("Lebanon")),
    ("Macao", whole("Macao")),
    ("Malaysia", whole("Malaysia")),
    ("Maldives", whole("Maldives")),
    ("Mongolia", whole("Mongolia")),
    ("Myanmar", whole("Myanmar")),
    ("Nepal", whole("Nepal")),
    ("North Korea", whole("North Korea")),
    ("Oman", whole("Oman")),
    ("Pakistan", whole("Pakistan")),
    ("Palestine", whole("Palestine")),
    ("Philippines", whole("Philippines")),
    ("Qatar", whole("Qatar")),
    ("Russia", whole("Russia")),
    ("Saudi Arabia", whole("Saudi Arabia")),
    ("Singapore", whole("Singapore")),
    ("South Korea", whole("South Korea")),
    ("Sri Lanka", whole("Sri Lanka")),
    ("Syria", whole("Syria")),
    ("Taiwan", whole("Taiwan")),
    ("Tajikistan", whole("Tajikistan")),
    ("Thailand", whole("Thailand")),
    ("Timor-Leste", whole("Timor-Leste")),
    ("Turkey", whole("Turkey")),
    ("Turkmenistan", whole("Turkmenistan")),
    ("United Arab Emirates", whole("United Arab Emirates")),
    ("Uzbekistan", whole("Uzbekistan")),
    ("Vietnam", whole("Vietnam")),
    ("Yemen", whole("Yemen")),
]

AUSTRALIA = [
    ("Australia", whole("Australia", "Ashmore and Cartier Is.", "Norfolk Island",
                        "Heard I. and McDonald Is.", "Indian Ocean Ter.")),
    ("New Zealand", whole("New Zealand")),
    ("Papua New Guinea", whole("Papua New Guinea")),
    ("Fiji", whole("Fiji")),
    ("Solomon Islands", whole("Solomon Is.")),
    ("Vanuatu", whole("Vanuatu")),
    ("Samoa", whole("Samoa")),
    ("Tonga", whole("Tonga")),
    ("Kiribati", whole("Kiribati")),
    ("Micronesia", whole("Micronesia")),
    ("Marshall Islands", whole("Marshall Is.")),
    ("Palau", whole("Palau")),
    ("Nauru", whole("Nauru")),
    ("Other territories (New Caledonia, French Polynesia, Guam, Northern Mariana Islands, "
     "American Samoa, Cook Islands, Niue, Pitcairn, Wallis and Futuna)",
     whole("New Caledonia", "Fr. Polynesia", "Guam", "N. Mariana Is.", "American Samoa",
           "Cook Is.", "Niue", "Pitcairn Is.", "Wallis and Futuna Is.")),
]

NORTH_AMERICA = [
    ("Canada", whole("Canada")),
    ("United States", whole("United States of America")),
    ("Mexico", whole("Mexico")),
    ("Greenland", whole("Greenland")),
    ("Guatemala", whole("Guatemala")),
    ("Belize", whole("Belize")),
    ("Honduras", whole("Honduras")),
    ("El Salvador", whole("El Salvador")),
    ("Nicaragua", whole("Nicaragua")),
    ("Costa Rica", whole("Costa Rica")),
    ("Panama", whole("Panama")),
    ("Cuba", whole("Cuba")),
    ("Jamaica", whole("Jamaica")),
    ("Haiti", whole("Haiti")),
    ("Dominican Republic", whole("Dominican Rep.")),
    ("Bahamas", whole("Bahamas")),
    ("Puerto Rico", whole("Puerto Rico")),
    ("Trinidad and Tobago", whole("Trinidad and Tobago")),
    ("Barbados", whole("Barbados")),
    ("Antigua and Barbuda", whole("Antigua and Barb.")),
    ("Dominica", whole("Dominica")),
    ("Grenada", whole("Grenada")),
    ("Saint Kitts and Nevis", whole("St. Kitts and Nevis")),
    ("Saint Lucia", whole("Saint Lucia")),
    ("Saint Vincent and the Grenadines", whole("St. Vin. and Gren.")),
    ("Bermuda", whole("Bermuda")),
    ("Cayman Islands", whole("Cayman Is.")),
    ("Turks and Caicos Islands", whole("Turks and Caicos Is.")),
    ("Virgin Islands", whole("British Virgin Is.", "U.S. Virgin Is.")),
    ("Leeward and Windward territories (Anguilla, Montserrat, Saint Martin, "
     "Saint Barthelemy, Guadeloupe, Martinique, Saba, Sint Eustatius)",
     whole("Anguilla", "Montserrat", "St-Martin", "Sint Maarten", "St-Barthélemy")
     + [("France", CARIB_FR), ("Netherlands", (-63.5, -62.5, 17.0, 18.0))]),
    ("Aruba, Curacao and Bonaire", whole("Aruba", "Curaçao")
     + [("Netherlands", (-69.0, -67.5, 11.5, 13.0))]),
    ("Saint Pierre and Miquelon", whole("St. Pierre and Miquelon")),
]

SOUTH_AMERICA = [
    ("Argentina", whole("Argentina")),
    ("Bolivia", whole("Bolivia")),
    ("Brazil", whole("Brazil")),
    ("Chile", whole("Chile")),
    ("Colombia", whole("Colombia")),
    ("Ecuador", whole("Ecuador")),
    ("Guyana", whole("Guyana")),
    ("Paraguay", whole("Paraguay")),
    ("Peru", whole("Peru")),
    ("Suriname", whole("Suriname")),
    ("Uruguay", whole("Uruguay")),
    ("Venezuela", whole("Venezuela")),
    ("Other territories (French Guiana, Falkland Islands, South Georgia)",
     [("France", GUIANA)] + whole("Falkland Is.", "S. Geo. and the Is.")),
]

# The country files by the continent number of the fill routines: name, regions, list.
COUNTRY_FILES = [
    ("countries_africa.dat", "shdafr", AFRICA, 52),
    ("countries_asia.dat", "shdasi", ASIA, 51),
    ("countries_australia.dat", "shdaus", AUSTRALIA, 14),
    ("countries_europe.dat", "shdeur", EUROPE, 52),
    ("countries_north_america.dat", "shdnor", NORTH_AMERICA, 32),
    ("countries_south_america.dat", "shdsou", SOUTH_AMERICA, 13),
    ("states_usa.dat", "shdusa", None, 51),   # from us-atlas: the 50 states and DC by name
]
